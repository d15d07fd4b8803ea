/*
 * Binds the shared integer rules to int64_t and adds no logic of its own, so a change in
 * IntegerRules shows here and in the 32-bit family alike.
 */
#pragma once

#include "utility/extension/IntegerRules.h"

#include <cstdint>
#include <ranges>

/// 64-bit integer conveniences.
namespace Orlo::Extension::LongExtension {

constexpr int64_t Abs(int64_t value) { return IntegerRules::Abs(value); }
template <std::ranges::viewable_range R>
auto Abs(R&& values) { return IntegerRules::AbsAll(std::forward<R>(values)); }
constexpr bool IsInRange(int64_t value, int64_t minValue, int64_t maxValue) {
    return IntegerRules::IsInRange(value, minValue, maxValue);
}
// A value outside the bounds gives defaultValue, not the nearer bound: InRange(12, 0, 10, -1) is
// -1, while 10 stays 10.
constexpr int64_t InRange(int64_t value, int64_t minValue, int64_t maxValue, int64_t defaultValue) {
    return IntegerRules::InRange(value, minValue, maxValue, defaultValue);
}
// Zero or a negative value makes no call at all.
template <typename F>
void Times(int64_t value, F action) { IntegerRules::Times(value, std::move(action)); }
constexpr bool IsEven(int64_t value) { return IntegerRules::IsEven(value); }
constexpr bool IsOdd(int64_t value) { return IntegerRules::IsOdd(value); }
/// The smallest power of two >= value and >= 2; OverflowError above 2^62.
inline int64_t ToPrime(int64_t value) { return IntegerRules::ToPrime(value); }

}  // namespace Orlo::Extension::LongExtension
