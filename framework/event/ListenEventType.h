#pragma once

#include "engine/core/TypeRegistry.h"
#include "framework/event/EventKey.h"

#include <memory>

namespace Vesk::Event {

/// Marks a handler that listens to one key.
struct ListenEventType : Engine::Mark {
    EventKey eventType;
    int priority = 0;

    ListenEventType(EventKey key, int prio) : eventType(key), priority(prio) {}
    static std::shared_ptr<const ListenEventType> Make(EventKey key, int priority = 0) {
        return std::make_shared<ListenEventType>(key, priority);
    }
};

}  // namespace Vesk::Event
