#pragma once

#include "engine/core/Error.h"

#include <cstddef>
#include <limits>
#include <ranges>
#include <string>
#include <type_traits>

// The shared rules of IntExtension and LongExtension. Arithmetic that could overflow a
// signed value is done on its unsigned twin.
namespace Orlo::Extension::IntegerRules {

/// Negates negative values; the most negative value stays itself (two's complement).
template <typename T>
constexpr T Abs(T value) {
    using U = std::make_unsigned_t<T>;
    return value < 0 ? static_cast<T>(U{0} - static_cast<U>(value)) : value;
}
template <typename R>
auto AbsAll(R&& values) {
    return std::views::all(std::forward<R>(values)) | std::views::transform([](auto v) { return Abs(v); });
}

template <typename T>
constexpr bool IsInRange(T value, T minValue, T maxValue) { return minValue <= value && value <= maxValue; }
template <typename T>
constexpr T InRange(T value, T minValue, T maxValue, T defaultValue) {
    return IsInRange(value, minValue, maxValue) ? value : defaultValue;
}

template <typename T, typename F>
void Times(T value, F action) {
    for (T i = 0; i < value; ++i) {
        if constexpr (std::is_invocable_v<F&, T>) {
            action(i);
        } else {
            action();
        }
    }
}

template <typename T>
constexpr bool IsEven(T value) { return (static_cast<std::make_unsigned_t<T>>(value) & 1u) == 0; }
template <typename T>
constexpr bool IsOdd(T value) { return !IsEven(value); }

/// The smallest power of two >= value, at least 2. OverflowError when that power does not
/// fit in T.
template <typename T>
T ToPrime(T value) {
    constexpr T largest = T{1} << (std::numeric_limits<T>::digits - 1);
    if (value > largest) {
        throw Engine::OverflowError("ToPrime: no power of two of this type is >= " + std::to_string(value));
    }
    T power = 2;
    while (power < value) power = static_cast<T>(power << 1);
    return power;
}

}  // namespace Orlo::Extension::IntegerRules
