#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "utility/singleton/MonoSingletonBase.h"
#include "utility/singleton/SingletonManager.h"

namespace Orlo::Singleton {

/// A scene component made a single instance: found in the scene, or created on demand on
/// its own object that survives scene loads. Main thread only. A derived class that
/// overrides OnCreate or OnDestroy calls this class's version.
template <typename T>
class MonoSingleton : public MonoSingletonBase {
public:
    MonoSingleton() { IsAppQuitingFlag() = false; }

    /// The instance; null while no runtime plays and after the instance was destroyed (so
    /// nothing is created while the game shuts down), until another T is constructed.
    static T* Ins() {
        if (IsAppQuitingFlag() || Engine::Runtime::Current() == nullptr) return nullptr;
        if (!Instance()) Instance() = SingletonManager::GetMonoSingleton<T>();
        return Instance().Get();
    }
    static bool IsAppQuiting() { return IsAppQuitingFlag(); }

protected:
    void OnCreate() override {
        if (Engine::Runtime::Current() && Owner().Parent() == nullptr) Engine::SceneObject::KeepAcrossLoads(&Owner());
        IsAppQuitingFlag() = false;
        SetType(typeid(T));
        SingletonManager::RegisterMonoSingleton(*this);
        // A second component registers (replacing the first there) but leaves Instance.
        if (!Instance()) Instance() = static_cast<T*>(this);
    }

    void OnDestroy() override {
        SingletonManager::DeRegisterMonoSingleton(*this);
        // Only the instance itself ends the singleton; a destroyed duplicate changes nothing.
        if (Instance().Handle() == Handle()) {
            Instance().Reset();
            IsAppQuitingFlag() = true;
        }
    }

private:
    static Engine::Ref<T>& Instance() {
        static Engine::Ref<T> instance;
        return instance;
    }
    static bool& IsAppQuitingFlag() {
        static bool quitting = false;
        return quitting;
    }
};

}  // namespace Orlo::Singleton
