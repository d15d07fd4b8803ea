#pragma once

#include "engine/core/TypeRegistry.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace Vesk::Event {

/// Marks a handler that listens to every value of an enumeration. C++ cannot list an
/// enumeration's values, so the mark carries them; they are registered in ascending order.
struct ListenAllEvent : Engine::Mark {
    std::type_index eventType = typeid(void);
    bool isEnum = false;
    std::vector<std::int64_t> values;
    int priority = 0;

    template <typename E>
    static std::shared_ptr<const ListenAllEvent> Make(std::initializer_list<E> all, int priority = 0) {
        auto m = std::make_shared<ListenAllEvent>();
        m->eventType = typeid(E);
        m->isEnum = std::is_enum_v<E>;
        for (E e : all) m->values.push_back(static_cast<std::int64_t>(e));
        std::sort(m->values.begin(), m->values.end());
        m->values.erase(std::unique(m->values.begin(), m->values.end()), m->values.end());
        m->priority = priority;
        return m;
    }
};

}  // namespace Vesk::Event
