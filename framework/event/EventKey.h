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
    std::size_t Hash = 0;  // kept: hashing a type reads its whole name

    EventKey() = default;
    template <typename E>
        requires(std::is_enum_v<E> || std::is_integral_v<E>)
    EventKey(E value) : Family(typeid(E)), Value(static_cast<std::int64_t>(value)), Hash(Mix(FamilyHash<E>(), Value)) {}
    EventKey(std::type_index family, std::int64_t value)
        : Family(family), Value(value), Hash(Mix(family.hash_code(), value)) {}

    bool operator==(const EventKey& o) const { return Value == o.Value && Family == o.Family; }

private:
    template <typename E>
    static std::size_t FamilyHash() {
        static const std::size_t hash = std::type_index(typeid(E)).hash_code();
        return hash;
    }
    static std::size_t Mix(std::size_t family, std::int64_t value) {
        return family * 31u ^ std::hash<std::int64_t>()(value);
    }
};

}  // namespace Vesk::Event

template <>
struct std::hash<Vesk::Event::EventKey> {
    std::size_t operator()(const Vesk::Event::EventKey& k) const noexcept { return k.Hash; }
};
