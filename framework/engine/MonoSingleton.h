#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "framework/util/TypeName.h"

namespace Vesk::Components {

/// A behaviour with one live instance: `Ins()` makes it on first use, and again after the
/// previous one was destroyed, on a new object named after T that survives scene loads.
/// Needs a running Engine::Runtime.
template <typename T>
class MonoSingleton : public Engine::Behaviour {
public:
    static T* Ins() {
        if (T* live = Live().Get()) return live;
        Engine::SceneObject* host = Engine::SceneObject::Create(Util::ShortTypeName(typeid(T)));
        T& made = host->AddComponent<T>();
        Live() = Engine::Ref<T>(&made);
        Engine::SceneObject::KeepAcrossLoads(host);
        return &made;
    }
    /// The live instance, or null; never makes one.
    static T* Existing() { return Live().Get(); }

private:
    static Engine::Ref<T>& Live() {
        static Engine::Ref<T> instance;
        return instance;
    }
};

}  // namespace Vesk::Components
