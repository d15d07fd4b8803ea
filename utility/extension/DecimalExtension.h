/*
 * Rounds, takes absolute values and tests ranges of Decimal, leaving the arithmetic and the
 * ordering to that class.
 */
#pragma once

#include "engine/core/Error.h"
#include "utility/extension/Decimal.h"

#include <ranges>

/// Conveniences over the 128-bit decimal.
namespace Orlo::Extension::DecimalExtension {

/// Rounded to `decimalPoints` places (0-28), half to even; a value with fewer places is kept.
inline Decimal RoundDecimalPoints(const Decimal& value, int decimalPoints) {
    // Checked before Round is called, so the error names this function's own parameter; 0 and 28
    // themselves pass.
    if (decimalPoints < 0 || decimalPoints > Decimal::MaxScale) {
        throw Engine::ArgumentOutOfRangeError("decimalPoints: rounding digits must be between 0 and 28, inclusive");
    }
    return value.Round(decimalPoints);
}
inline Decimal RoundToTwoDecimalPoints(const Decimal& value) { return RoundDecimalPoints(value, 2); }
inline Decimal Abs(const Decimal& value) { return value.Abs(); }
template <std::ranges::viewable_range R>
auto Abs(R&& values) {
    // Lazy: each absolute value is computed as the view is walked. A named container is only
    // referred to, so it must outlive the view.
    return std::views::all(std::forward<R>(values)) | std::views::transform([](const Decimal& v) { return v.Abs(); });
}
/// Both ends included.
inline bool IsInRange(const Decimal& value, const Decimal& minValue, const Decimal& maxValue) {
    return minValue <= value && value <= maxValue;
}
// Outside the range the result is defaultValue, not the nearer bound: 12 in 1..10 with default 5
// gives 5.
inline Decimal InRange(const Decimal& value, const Decimal& minValue, const Decimal& maxValue,
                       const Decimal& defaultValue) {
    return IsInRange(value, minValue, maxValue) ? value : defaultValue;
}

}  // namespace Orlo::Extension::DecimalExtension
