#pragma once

#include "utility/extension/IntegerRules.h"

#include <cstdint>
#include <ranges>

/// 32-bit integer conveniences.
namespace Orlo::Extension::IntExtension {

constexpr int32_t Abs(int32_t value) { return IntegerRules::Abs(value); }
/// A lazy sequence of the absolute values.
template <std::ranges::viewable_range R>
auto Abs(R&& values) { return IntegerRules::AbsAll(std::forward<R>(values)); }
constexpr bool IsInRange(int32_t value, int32_t minValue, int32_t maxValue) {
    return IntegerRules::IsInRange(value, minValue, maxValue);
}
constexpr int32_t InRange(int32_t value, int32_t minValue, int32_t maxValue, int32_t defaultValue) {
    return IntegerRules::InRange(value, minValue, maxValue, defaultValue);
}
/// Calls `action` `value` times, with the 0-based count when it takes one.
template <typename F>
void Times(int32_t value, F action) { IntegerRules::Times(value, std::move(action)); }
constexpr bool IsEven(int32_t value) { return IntegerRules::IsEven(value); }
constexpr bool IsOdd(int32_t value) { return IntegerRules::IsOdd(value); }
/// The smallest power of two >= value and >= 2 (not a prime); OverflowError above 2^30.
inline int32_t ToPrime(int32_t value) { return IntegerRules::ToPrime(value); }
constexpr int32_t GetArrayIndex(int32_t value) { return value; }
/// 0 <= value <= the array's last index.
template <std::ranges::sized_range A>
bool IsIndexInArray(int32_t value, const A& arrayToCheck) {
    return value >= 0 && static_cast<std::size_t>(value) < std::ranges::size(arrayToCheck);
}

}  // namespace Orlo::Extension::IntExtension
