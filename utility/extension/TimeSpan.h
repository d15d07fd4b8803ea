#pragma once

#include <compare>
#include <cstdint>

namespace Orlo::Extension {

/// A length of time in ticks of 100 ns.
class TimeSpan {
public:
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 1000 * TicksPerMillisecond;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

    constexpr TimeSpan() = default;
    explicit constexpr TimeSpan(int64_t ticks) : m_Ticks(ticks) {}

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

    constexpr TimeSpan operator+(TimeSpan other) const { return TimeSpan(m_Ticks + other.m_Ticks); }
    constexpr TimeSpan operator-(TimeSpan other) const { return TimeSpan(m_Ticks - other.m_Ticks); }
    constexpr TimeSpan operator-() const { return TimeSpan(-m_Ticks); }
    constexpr auto operator<=>(const TimeSpan&) const = default;

private:
    int64_t m_Ticks = 0;
};

}  // namespace Orlo::Extension
