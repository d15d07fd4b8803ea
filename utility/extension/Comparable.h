#pragma once

#include "engine/core/Error.h"

#include <cmath>
#include <compare>
#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

namespace Orlo::Extension {

/// A key of any ordered type, compared by the untyped comparable contract: an empty key
/// sorts before every other, keys of one type compare by their order, keys of two
/// different types cannot be compared (ArgumentError).
class Comparable {
public:
    Comparable() = default;

    template <typename V>
        requires(!std::same_as<std::decay_t<V>, Comparable> && !std::is_pointer_v<std::decay_t<V>> &&
                 requires(const std::decay_t<V>& v) { v < v; })
    Comparable(V value) : m_Value(std::make_shared<Holder<std::decay_t<V>>>(std::move(value))) {}

    Comparable(const char* text) : Comparable(std::string(text)) {}
    Comparable(const char16_t* text) : Comparable(std::u16string(text)) {}

    bool IsEmpty() const { return m_Value == nullptr; }

    /// Negative, zero or positive as this key is before, equal to or after `other`.
    int CompareTo(const Comparable& other) const {
        if (!m_Value || !other.m_Value) return (m_Value ? 1 : 0) - (other.m_Value ? 1 : 0);
        if (m_Value->Type() != other.m_Value->Type()) {
            throw Engine::ArgumentError(std::string("Keys of different types cannot be compared: ") +
                                        m_Value->Type().name() + " and " + other.m_Value->Type().name());
        }
        return m_Value->CompareTo(*other.m_Value);
    }

    /// -1, 0 or 1 for two values of one ordered type. Floating NaN sorts first and equals
    /// itself, so every key type gives a strict weak order.
    template <typename V>
    static int Compare(const V& a, const V& b) {
        if constexpr (std::is_floating_point_v<V>) {
            if (std::isnan(a) || std::isnan(b)) return (std::isnan(a) ? 0 : 1) - (std::isnan(b) ? 0 : 1);
        }
        if constexpr (std::three_way_comparable<V>) {
            auto order = a <=> b;
            return order < 0 ? -1 : (order > 0 ? 1 : 0);
        } else {
            return a < b ? -1 : (b < a ? 1 : 0);
        }
    }

private:
    struct HolderBase {
        virtual ~HolderBase() = default;
        virtual const std::type_info& Type() const = 0;
        virtual int CompareTo(const HolderBase& other) const = 0;
    };

    template <typename V>
    struct Holder final : HolderBase {
        explicit Holder(V v) : Value(std::move(v)) {}
        const std::type_info& Type() const override { return typeid(V); }
        int CompareTo(const HolderBase& other) const override {
            return Compare(Value, static_cast<const Holder&>(other).Value);
        }
        V Value;
    };

    std::shared_ptr<const HolderBase> m_Value;
};

}  // namespace Orlo::Extension
