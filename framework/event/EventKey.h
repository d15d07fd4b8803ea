#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <typeindex>

namespace Vesk::Event {

/// An event key: a value of an enumeration (or integer) type; that type is the family.
struct EventKey {
    std::type_index Family = typeid(void);
    std::int64_t Value = 0;

    EventKey() = default;
    template <typename E>
        requires(std::is_enum_v<E> || std::is_integral_v<E>)
    EventKey(E value) : Family(typeid(E)), Value(static_cast<std::int64_t>(value)) {}
    EventKey(std::type_index family, std::int64_t value) : Family(family), Value(value) {}

    bool operator==(const EventKey&) const = default;
};

}  // namespace Vesk::Event

template <>
struct std::hash<Vesk::Event::EventKey> {
    std::size_t operator()(const Vesk::Event::EventKey& k) const noexcept {
        return k.Family.hash_code() * 31u ^ std::hash<std::int64_t>()(k.Value);
    }
};
