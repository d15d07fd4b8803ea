#pragma once

#include "utility/extension/Ticks.h"

#include <chrono>
#include <compare>
#include <cstdint>
#include <ratio>
#include <type_traits>

namespace Orlo::Extension {

/// A length of time in ticks of 100 ns.
class TimeSpan {
public:
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 1000 * TicksPerMillisecond;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

    static constexpr int64_t MaxTicks = INT64_MAX;
    static constexpr int64_t MinTicks = INT64_MIN;

    constexpr TimeSpan() = default;
    explicit constexpr TimeSpan(int64_t ticks) : m_Ticks(ticks) {}
    /// A chrono duration, cut toward zero to whole ticks; OverflowError beyond the tick range.
    template <typename Rep, typename Period>
    explicit constexpr TimeSpan(std::chrono::duration<Rep, Period> duration) : m_Ticks(FromDuration(duration)) {}

    /// A floating amount of units, cut toward zero to whole ticks. ArgumentError for NaN,
    /// OverflowError beyond the tick range.
    static TimeSpan FromDays(double value);
    static TimeSpan FromHours(double value);
    static TimeSpan FromMinutes(double value);
    static TimeSpan FromSeconds(double value);
    static TimeSpan FromMilliseconds(double value);

    constexpr int64_t Ticks() const { return m_Ticks; }
    constexpr double TotalDays() const { return static_cast<double>(m_Ticks) / TicksPerDay; }
    constexpr double TotalHours() const { return static_cast<double>(m_Ticks) / TicksPerHour; }
    constexpr double TotalMilliseconds() const { return static_cast<double>(m_Ticks) / TicksPerMillisecond; }

    constexpr Orlo::Extension::Ticks ToDuration() const { return Orlo::Extension::Ticks{m_Ticks}; }

    /// Checked: a result beyond the tick range is an OverflowError, never a wrapped value.
    constexpr TimeSpan operator+(TimeSpan other) const {
        int64_t sum = 0;
        if (__builtin_add_overflow(m_Ticks, other.m_Ticks, &sum)) Overflowed();
        return TimeSpan(sum);
    }
    constexpr TimeSpan operator-(TimeSpan other) const {
        int64_t difference = 0;
        if (__builtin_sub_overflow(m_Ticks, other.m_Ticks, &difference)) Overflowed();
        return TimeSpan(difference);
    }
    /// The negation of the shortest span is an OverflowError.
    constexpr TimeSpan operator-() const {
        if (m_Ticks == MinTicks) Overflowed();
        return TimeSpan(-m_Ticks);
    }
    constexpr auto operator<=>(const TimeSpan&) const = default;

private:
    [[noreturn]] static void Overflowed();

    template <typename Rep, typename Period>
    static constexpr int64_t FromDuration(std::chrono::duration<Rep, Period> duration) {
        using Scale = std::ratio_divide<Period, std::ratio<1, 10'000'000>>;
        if constexpr (std::is_integral_v<Rep> && Scale::den == 1) {
            int64_t ticks = 0;
            if (__builtin_mul_overflow(static_cast<int64_t>(duration.count()), static_cast<int64_t>(Scale::num), &ticks))
                Overflowed();
            return ticks;
        } else {
            const long double ticks = static_cast<long double>(duration.count()) * Scale::num / Scale::den;
            if (!(ticks < 9223372036854775808.0L) || ticks < -9223372036854775808.0L) Overflowed();
            return static_cast<int64_t>(ticks);
        }
    }

    int64_t m_Ticks = 0;
};

}  // namespace Orlo::Extension
