#pragma once

#include "engine/core/TypeRegistry.h"
#include "framework/event/EventDispatcher.h"

#include <typeindex>

namespace Vesk::Event {

/// Registers a listener's marked handlers (ListenEventType, ListenAllEvent) in one call.
/// The handlers of a class are looked up once and cached for the run. A null dispatcher
/// means the EventManager's dispatcher of each mark's family. Threads: main thread only.
class EventRegister {
public:
    template <typename T>
    static void Register(T* listener, EventDispatcher* dispatcher = nullptr) {
        Register(Listener::Of(listener), dispatcher);
    }
    template <typename T>
    static void DeRegister(T* listener, EventDispatcher* dispatcher = nullptr) {
        DeRegister(Listener::Of(listener), dispatcher);
    }
    static void Register(const Listener& listener, EventDispatcher* dispatcher);
    static void DeRegister(const Listener& listener, EventDispatcher* dispatcher);
    static void AddListener(const Listener& listener, const std::shared_ptr<const MethodInfo>& func,
                            const Engine::Mark* attribute, EventDispatcher* dispatcher);
    /// Whether the handlers of this class have been looked up already.
    static bool IsCached(std::type_index listenerClass);
};

}  // namespace Vesk::Event
