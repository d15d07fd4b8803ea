/*
 * Gives double values rounding, absolute values, range tests and conversion to TimeSpan. Rounding
 * and range rules come from RealRules and the unit conversions from TimeSpan, so a change there
 * reaches these functions too.
 */
#pragma once

#include "utility/extension/RealRules.h"
#include "utility/extension/TimeSpan.h"

#include <cmath>
#include <ranges>

/// 64-bit floating point conveniences.
namespace Orlo::Extension::DoubleExtension {

/// Rounded to `decimalPoints` decimals (0-15), half to even.
inline double RoundDecimalPoints(double value, int decimalPoints) {
    return static_cast<double>(RealRules::Round(value, decimalPoints));
}
inline double RoundToTwoDecimalPoints(double value) { return RoundDecimalPoints(value, 2); }
// Only the sign is dropped: -0.0 becomes 0.0 and a NaN stays a NaN.
inline double Abs(double value) { return std::fabs(value); }
template <std::ranges::viewable_range R>
auto Abs(R&& values) { return RealRules::AbsAll(std::forward<R>(values)); }
constexpr bool IsInRange(double value, double minValue, double maxValue) {
    return RealRules::IsInRange(value, minValue, maxValue);
}
constexpr double InRange(double value, double minValue, double maxValue, double defaultValue) {
    return RealRules::InRange(value, minValue, maxValue, defaultValue);
}
// Here and in the four functions below, value counts the named unit and may be fractional:
// ToDays(1.5) asks for a day and a half.
inline TimeSpan ToDays(double value) { return TimeSpan::FromDays(value); }
inline TimeSpan ToHours(double value) { return TimeSpan::FromHours(value); }
inline TimeSpan ToMinutes(double value) { return TimeSpan::FromMinutes(value); }
inline TimeSpan ToSeconds(double value) { return TimeSpan::FromSeconds(value); }
inline TimeSpan ToMilliseconds(double value) { return TimeSpan::FromMilliseconds(value); }

}  // namespace Orlo::Extension::DoubleExtension
