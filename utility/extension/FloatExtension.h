/*
 * Offers for float the operations DoubleExtension has for double, on the same RealRules and
 * TimeSpan functions.
 */
#pragma once

#include "utility/extension/RealRules.h"
#include "utility/extension/TimeSpan.h"

#include <cmath>
#include <ranges>

/// 32-bit floating point conveniences.
namespace Orlo::Extension::FloatExtension {

/// Rounded to `decimalPoints` decimals (0-15), half to even, in 64-bit arithmetic.
inline float RoundDecimalPoints(float value, int decimalPoints) {
    // The cast narrows the result back to float, which cannot hold most decimal fractions exactly:
    // 1.234f at 2 places gives a float near 1.23, not 1.23 itself.
    return static_cast<float>(RealRules::Round(value, decimalPoints));
}
inline float RoundToTwoDecimalPoints(float value) { return RoundDecimalPoints(value, 2); }
inline float Abs(float value) { return std::fabs(value); }
template <std::ranges::viewable_range R>
auto Abs(R&& values) { return RealRules::AbsAll(std::forward<R>(values)); }
constexpr bool IsInRange(float value, float minValue, float maxValue) {
    return RealRules::IsInRange(value, minValue, maxValue);
}
constexpr float InRange(float value, float minValue, float maxValue, float defaultValue) {
    return RealRules::InRange(value, minValue, maxValue, defaultValue);
}
inline TimeSpan ToDays(float value) { return TimeSpan::FromDays(value); }
inline TimeSpan ToHours(float value) { return TimeSpan::FromHours(value); }
inline TimeSpan ToMinutes(float value) { return TimeSpan::FromMinutes(value); }
inline TimeSpan ToSeconds(float value) { return TimeSpan::FromSeconds(value); }
// A float holds every whole number only up to 16777216, so a count of 16777217 milliseconds has
// already become 16777216 on the way in.
inline TimeSpan ToMilliseconds(float value) { return TimeSpan::FromMilliseconds(value); }

}  // namespace Orlo::Extension::FloatExtension
