#pragma once

#include "engine/core/Error.h"
#include "utility/extension/Absence.h"
#include "utility/extension/Comparable.h"

#include <type_traits>

/// Range tests and clamping for any ordered value. A nullable value (optional, pointer)
/// compares what it holds; an absent `value` raises ArgumentNullError, an absent bound
/// sorts before every present value.
namespace Orlo::Extension::IComparableExtension {

namespace Detail {
template <typename V>
int CompareTo(const V& value, const V& other) {
    if constexpr (IsNullableV<V>) {
        if (IsAbsent(value)) throw Engine::ArgumentNullError("value");
        if (IsAbsent(other)) return 1;
        return CompareTo(*value, *other);
    } else if constexpr (std::is_same_v<V, Comparable>) {
        if (value.IsEmpty()) throw Engine::ArgumentNullError("value");
        return value.CompareTo(other);
    } else {
        return Comparable::Compare(value, other);
    }
}
}  // namespace Detail

template <typename V>
bool LessThan(const V& value, const V& other) {
    return Detail::CompareTo(value, other) < 0;
}
template <typename V>
bool LessOrEqual(const V& value, const V& other) {
    return Detail::CompareTo(value, other) <= 0;
}
template <typename V>
bool GreaterThan(const V& value, const V& other) {
    return Detail::CompareTo(value, other) > 0;
}
template <typename V>
bool GreaterOrEqual(const V& value, const V& other) {
    return Detail::CompareTo(value, other) >= 0;
}

/// Strictly between the bounds, or on a bound whose include flag is set.
template <typename V>
bool Between(const V& value, const V& lowerBound, const V& upperBound, bool includeLowerBound = false,
             bool includeUpperBound = false) {
    int toLower = Detail::CompareTo(value, lowerBound);
    int toUpper = Detail::CompareTo(value, upperBound);
    if (toLower == 0 && includeLowerBound) return true;
    if (toUpper == 0 && includeUpperBound) return true;
    return toLower > 0 && toUpper < 0;
}

template <typename V>
V Clamp(const V& value, const V& min, const V& max) {
    if (Detail::CompareTo(value, min) < 0) return min;
    if (Detail::CompareTo(value, max) > 0) return max;
    return value;
}

}  // namespace Orlo::Extension::IComparableExtension
