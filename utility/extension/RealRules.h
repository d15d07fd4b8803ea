#pragma once

#include "engine/core/Error.h"
#include "utility/extension/TimeSpan.h"

#include <cmath>
#include <ranges>

// The shared rules of FloatExtension and DoubleExtension.
namespace Orlo::Extension::RealRules {

/// Scales by 10^decimals, rounds half to even and scales back, in double precision.
/// Values of 1e16 and above have no fraction left and come back unchanged.
inline double Round(double value, int decimalPoints) {
    if (decimalPoints < 0 || decimalPoints > 15) {
        throw Engine::ArgumentOutOfRangeError("decimalPoints: rounding digits must be between 0 and 15, inclusive");
    }
    if (!(std::fabs(value) < 1e16)) return value;
    double power = 1;
    for (int i = 0; i < decimalPoints; ++i) power *= 10;
    // nearbyint rounds half to even in the default rounding mode, which nothing here changes.
    return std::nearbyint(value * power) / power;
}

/// Both ends included; NaN is never in range.
template <typename T>
constexpr bool IsInRange(T value, T minValue, T maxValue) { return minValue <= value && value <= maxValue; }
template <typename T>
constexpr T InRange(T value, T minValue, T maxValue, T defaultValue) {
    return IsInRange(value, minValue, maxValue) ? value : defaultValue;
}
template <typename R>
auto AbsAll(R&& values) {
    return std::views::all(std::forward<R>(values)) | std::views::transform([](auto v) { return std::fabs(v); });
}

}  // namespace Orlo::Extension::RealRules
