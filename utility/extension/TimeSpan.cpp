/*
 * Builds time spans from floating amounts of days down to milliseconds, and raises the overflow
 * error that the header's checked arithmetic shares.
 */
#include "utility/extension/TimeSpan.h"

#include "engine/core/Error.h"

#include <cmath>

namespace Orlo::Extension {

namespace {
// Scales to ticks and lets the cast cut toward zero: 1.5 seconds gives 15,000,000 ticks. The range
// test must precede the cast, since casting an out-of-range double is undefined; infinities fail
// it too, while exactly -2^63 passes.
TimeSpan Interval(double value, int64_t scale) {
    if (std::isnan(value)) throw Engine::ArgumentError("value: a time span cannot be NaN");
    double ticks = value * static_cast<double>(scale);
    // 2^63 is the first double past the tick range.
    if (!(ticks < 9223372036854775808.0) || ticks < -9223372036854775808.0) {
        throw Engine::OverflowError("TimeSpan overflowed because the duration is too long.");
    }
    return TimeSpan(static_cast<int64_t>(ticks));
}
}  // namespace

void TimeSpan::Overflowed() { throw Engine::OverflowError("TimeSpan overflowed because the duration is too long."); }

TimeSpan TimeSpan::FromDays(double value) { return Interval(value, TicksPerDay); }
TimeSpan TimeSpan::FromHours(double value) { return Interval(value, TicksPerHour); }
TimeSpan TimeSpan::FromMinutes(double value) { return Interval(value, TicksPerMinute); }
TimeSpan TimeSpan::FromSeconds(double value) { return Interval(value, TicksPerSecond); }
TimeSpan TimeSpan::FromMilliseconds(double value) { return Interval(value, TicksPerMillisecond); }

}  // namespace Orlo::Extension
