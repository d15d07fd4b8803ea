#pragma once

#include "engine/core/Error.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "utility/singleton/MonoSingletonBase.h"
#include "utility/singleton/SingletonBase.h"
#include "utility/singleton/SingletonKey.h"
#include "utility/singleton/TypeName.h"

#include <memory>
#include <mutex>
#include <type_traits>
#include <typeindex>

namespace Orlo::Singleton {

/// The registry of singleton instances by type: plain singletons and scene-component
/// singletons. Locked, so Ins may run on several threads. Instances it creates live for
/// the whole process.
class SingletonManager {
public:
    /// The instance registered for T, else a new one made through T(SingletonKey). Finding
    /// and making are one step under the creation lock, so callers on several threads get
    /// one instance; a creation constructor may ask for other singletons.
    template <typename T>
    static T& GetSingleton() {
        std::lock_guard creating(CreationLock());
        if (SingletonBase* registered = FindSingleton(typeid(T))) return dynamic_cast<T&>(*registered);
        std::unique_ptr<T> created = CreateSingleton<T>();
        T& instance = *created;
        Keep(std::move(created));
        return instance;
    }

    /// The component registered for T, else one found in the loaded scenes, else a new
    /// one on its own object (named after T) that is kept across scene loads.
    template <typename T>
    static T* GetMonoSingleton() {
        if (auto* registered = dynamic_cast<T*>(FindMonoSingleton(typeid(T)))) return registered;
        return CreateMonoSingleton<T>();
    }

private:
    friend class SingletonBase;
    template <typename>
    friend class Singleton;
    template <typename>
    friend class SingletonProperty;
    template <typename>
    friend class MonoSingleton;

    /// A new T through its creation constructor; InvalidOperationError when T has none.
    template <typename T>
    static std::unique_ptr<T> CreateSingleton() {
        if constexpr (std::is_constructible_v<T, SingletonKey>) {
            return std::make_unique<T>(SingletonKey());
        } else {
            throw Engine::InvalidOperationError("Non-Public Constructor() not found! in " + FullTypeName(typeid(T)));
        }
    }

    template <typename T>
    static T* CreateMonoSingleton() {
        Engine::Runtime& runtime = Engine::Runtime::Get();
        for (Engine::Scene* scene : {&runtime.ActiveScene(), &runtime.PersistentScene()}) {
            for (const auto& root : scene->Roots()) {
                if (T* found = root->GetComponentInChildren<T>()) return found;
            }
        }
        Engine::SceneObject* object = Engine::SceneObject::Create(ShortTypeName(typeid(T)));
        T& component = object->AddComponent<T>();
        Engine::SceneObject::KeepAcrossLoads(object);
        return &component;
    }

    /// Held while a singleton is found or made; recursive for constructors that ask for more.
    static std::recursive_mutex& CreationLock();
    static SingletonBase* FindSingleton(std::type_index type);
    static void Keep(std::unique_ptr<SingletonBase> instance);
    /// Replaces an earlier entry of the same type.
    static void RegisterSingleton(SingletonBase& singleton);
    /// Removes the entry of its type only while it holds this very instance.
    static void DeRegisterSingleton(SingletonBase& singleton);

    static MonoSingletonBase* FindMonoSingleton(std::type_index type);
    /// Both only while a runtime plays; DeRegister leaves another instance's entry alone.
    static void RegisterMonoSingleton(MonoSingletonBase& singleton);
    static void DeRegisterMonoSingleton(MonoSingletonBase& singleton);
};

}  // namespace Orlo::Singleton
