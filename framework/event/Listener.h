#pragma once

#include "engine/core/Object.h"

#include <memory>
#include <type_traits>
#include <typeindex>

namespace Vesk::Event {

/// The object whose handler a registration calls.
///
/// Listeners are the same when they are the same object, however they were named (through
/// any of its base classes). Handlers reach the object through the class that declares them:
/// an Engine::Object is reached through its Object base and cast down, so a listener class
/// may have several bases. Lifetime: an Engine::Object listener is watched through its handle
/// and a weak one (`Weak`) through its owner, so one that is gone is dropped at dispatch;
/// any other listener must be removed before it is destroyed (a ScopedConnection does it).
struct Listener {
    void* Target = nullptr;              ///< the object as the registering type saw it
    const void* Identity = nullptr;      ///< the whole object's address, for equality
    Engine::Object* Object = nullptr;    ///< set for Engine::Object listeners
    std::type_index Type = typeid(void);  ///< the object's dynamic class, when it has one
    Engine::ObjectHandle Handle;
    bool IsObject = false;
    std::weak_ptr<const void> Owner;  ///< set for weak listeners
    bool Weak = false;

    template <typename T>
    static Listener Of(T* target) {
        Listener l;
        if (!target) return l;
        l.Target = const_cast<void*>(static_cast<const void*>(target));
        l.Identity = l.Target;
        if constexpr (std::is_polymorphic_v<T>) {
            l.Type = typeid(*target);
            l.Identity = dynamic_cast<const void*>(target);
        } else {
            l.Type = typeid(T);
        }
        if constexpr (std::is_base_of_v<Engine::Object, T>) {
            l.Object = const_cast<Engine::Object*>(static_cast<const Engine::Object*>(target));
            l.Handle = l.Object->Handle();
            l.IsObject = true;
        }
        return l;
    }
    /// A listener that lives as long as `owner` holds it.
    template <typename T>
    static Listener Of(const std::shared_ptr<T>& owner) {
        Listener l = Of(owner.get());
        if (!owner) return l;
        l.Owner = std::weak_ptr<const void>(owner);
        l.Weak = true;
        return l;
    }
    /// An object known only by address (the target of a bound callable): compared, never
    /// called through, and not watched.
    static Listener At(const void* address) {
        Listener l;
        l.Target = const_cast<void*>(address);
        l.Identity = address;
        return l;
    }
    /// Null, an Engine::Object that has been destroyed, or a weak listener whose owner is gone.
    bool IsGone() const {
        return !Target || (IsObject && !Engine::Object::Resolve(Handle)) || (Weak && Owner.expired());
    }
    bool operator==(const Listener& o) const { return Identity == o.Identity; }
};

}  // namespace Vesk::Event
