#pragma once

#include "engine/core/Object.h"

#include <type_traits>
#include <typeindex>

namespace Vesk::Event {

/// The object whose handler a registration calls. Listeners are compared by address; one
/// that is an Engine::Object is also watched, so a destroyed one is dropped at dispatch.
/// Handlers are called through the registered class's members, so a listener class derives
/// from its registered bases by single inheritance (the engine's type registry assumes so).
struct Listener {
    void* Target = nullptr;
    std::type_index Type = typeid(void);
    Engine::ObjectHandle Handle;
    bool IsObject = false;

    template <typename T>
    static Listener Of(T* target) {
        Listener l;
        if (!target) return l;
        l.Target = const_cast<void*>(static_cast<const void*>(target));
        if constexpr (std::is_polymorphic_v<T>) l.Type = typeid(*target);
        else l.Type = typeid(T);
        if constexpr (std::is_base_of_v<Engine::Object, T>) {
            l.Handle = static_cast<const Engine::Object*>(target)->Handle();
            l.IsObject = true;
        }
        return l;
    }
    /// Null, or an Engine::Object that has been destroyed.
    bool IsGone() const { return !Target || (IsObject && !Engine::Object::Resolve(Handle)); }
    bool operator==(const Listener& o) const { return Target == o.Target; }
};

}  // namespace Vesk::Event
