#pragma once

#include "utility/extension/DateTimeKind.h"
#include "utility/extension/DayOfWeek.h"
#include "utility/extension/Ticks.h"
#include "utility/extension/TimeSpan.h"

#include <cstdint>

namespace Orlo::Extension {

/// A date and time of the proleptic Gregorian calendar, in ticks of 100 ns since
/// 0001-01-01 00:00, with a kind. Comparisons look at the ticks only. Values outside
/// 0001-9999 are an ArgumentOutOfRangeError.
class DateTime {
public:
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;

    constexpr DateTime() = default;
    explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    /// Views of the chrono model: a universal or local chrono time point and back, same
    /// ticks. ArgumentOutOfRangeError outside 0001-9999.
    static DateTime FromUniversal(UniversalTime time, DateTimeKind kind = DateTimeKind::Utc);
    static DateTime FromLocal(LocalTime time, DateTimeKind kind = DateTimeKind::Unspecified);
    /// The reading as a chrono time point, whatever the kind says (no zone conversion).
    UniversalTime AsUniversal() const { return UniversalTime{Orlo::Extension::Ticks(m_Ticks - UnixEpochTicks)}; }
    LocalTime AsLocal() const { return LocalTime{Orlo::Extension::Ticks(m_Ticks - UnixEpochTicks)}; }

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);
    static DateTime SpecifyKind(DateTime value, DateTimeKind kind) { return DateTime(value.m_Ticks, kind); }

    int64_t Ticks() const { return m_Ticks; }
    DateTimeKind Kind() const { return m_Kind; }
    int Year() const;
    int Month() const;
    int Day() const;
    int DayOfYear() const;
    int Hour() const { return static_cast<int>(m_Ticks / TimeSpan::TicksPerHour % 24); }
    int Minute() const { return static_cast<int>(m_Ticks / TimeSpan::TicksPerMinute % 60); }
    int Second() const { return static_cast<int>(m_Ticks / TimeSpan::TicksPerSecond % 60); }
    int Millisecond() const { return static_cast<int>(m_Ticks / TimeSpan::TicksPerMillisecond % 1000); }
    Orlo::Extension::DayOfWeek DayOfWeek() const;
    /// Midnight of the same day, same kind.
    DateTime Date() const { return DateTime(m_Ticks - m_Ticks % TimeSpan::TicksPerDay, m_Kind); }
    TimeSpan TimeOfDay() const { return TimeSpan(m_Ticks % TimeSpan::TicksPerDay); }

    DateTime AddTicks(int64_t ticks) const;
    DateTime AddDays(double days) const;
    /// The same day of a later month, clamped to that month's last day.
    DateTime AddMonths(int months) const;

    /// Checked: a result outside 0001-9999 is an ArgumentOutOfRangeError, at every span.
    DateTime operator+(TimeSpan span) const { return AddTicks(span.Ticks()); }
    DateTime operator-(TimeSpan span) const;
    TimeSpan operator-(const DateTime& other) const { return TimeSpan(m_Ticks - other.m_Ticks); }
    friend bool operator==(const DateTime& a, const DateTime& b) { return a.m_Ticks == b.m_Ticks; }
    friend auto operator<=>(const DateTime& a, const DateTime& b) { return a.m_Ticks <=> b.m_Ticks; }

private:
    int64_t m_Ticks = 0;
    DateTimeKind m_Kind = DateTimeKind::Unspecified;
};

}  // namespace Orlo::Extension
