/*
 * Turns tick counts into calendar fields and back, counting whole days from 0001-01-01 with the
 * chrono calendar. Constructors and arithmetic reject ticks below 0 or above MaxTicks, so the
 * field readers can divide without handling negative values. Arithmetic tests for 64-bit overflow
 * before the range test, and its results keep the kind of the value they started from.
 */
#include "utility/extension/DateTime.h"

#include "engine/core/Error.h"

#include <chrono>
#include <cmath>
#include <string>

namespace Orlo::Extension {

namespace {
using Days = std::chrono::sys_days;
constexpr auto kEpoch = std::chrono::year_month_day{std::chrono::year{1}, std::chrono::January, std::chrono::day{1}};

// Ticks are not negative here, so the division drops the time of day: both 0 and TicksPerDay - 1
// give 0001-01-01.
std::chrono::year_month_day CivilOf(int64_t ticks) {
    auto days = std::chrono::days{ticks / TimeSpan::TicksPerDay};
    return std::chrono::year_month_day{Days(kEpoch) + days};
}

void CheckTicks(int64_t ticks) {
    if (ticks < 0 || ticks > DateTime::MaxTicks) {
        throw Engine::ArgumentOutOfRangeError("ticks: the date is outside the range 0001-01-01 to 9999-12-31");
    }
}
}  // namespace

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : m_Ticks(ticks), m_Kind(kind) { CheckTicks(ticks); }

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond, DateTimeKind kind)
    : m_Kind(kind) {
    // The month test must come before DaysInMonth, which throws its own error for a month outside
    // 1 to 12.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) {
        throw Engine::ArgumentOutOfRangeError("Year, Month, and Day parameters describe an un-representable DateTime.");
    }
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999) {
        throw Engine::ArgumentOutOfRangeError(
            "Hour, Minute, Second and Millisecond parameters describe an un-representable time.");
    }
    std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                     std::chrono::day{static_cast<unsigned>(day)}};
    // Days since the epoch: 0001-01-01 gives 0 and 0001-01-02 gives 1.
    int64_t days = (Days(date) - Days(kEpoch)).count();
    m_Ticks = days * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
              second * TimeSpan::TicksPerSecond + millisecond * TimeSpan::TicksPerMillisecond;
}

bool DateTime::IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DateTime::DaysInMonth(int year, int month) {
    if (month < 1 || month > 12) throw Engine::ArgumentOutOfRangeError("month: must be between 1 and 12");
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The table holds the common-year lengths; February 2000 has 29 days, but February 1900 has
    // 28.
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

int DateTime::Year() const { return static_cast<int>(CivilOf(m_Ticks).year()); }
int DateTime::Month() const { return static_cast<int>(static_cast<unsigned>(CivilOf(m_Ticks).month())); }
int DateTime::Day() const { return static_cast<int>(static_cast<unsigned>(CivilOf(m_Ticks).day())); }
int DateTime::DayOfYear() const {
    int64_t startOfYear = DateTime(Year(), 1, 1).Ticks();
    // Counts from 1: on 1 February 31 whole days have passed, which gives 32.
    return static_cast<int>((m_Ticks - startOfYear) / TimeSpan::TicksPerDay) + 1;
}
// Day 0 gives (0 + 1) % 7 = 1, Monday, and day 6 gives 0, Sunday, so the result depends on the
// enum's numbering.
Orlo::Extension::DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<Orlo::Extension::DayOfWeek>((m_Ticks / TimeSpan::TicksPerDay + 1) % 7);
}

namespace {
[[noreturn]] void Unrepresentable() {
    throw Engine::ArgumentOutOfRangeError("The added or subtracted value results in an un-representable DateTime.");
}

int64_t Checked(int64_t ticks) {
    if (ticks < 0 || ticks > DateTime::MaxTicks) Unrepresentable();
    return ticks;
}
}  // namespace

DateTime DateTime::FromUniversal(UniversalTime time, DateTimeKind kind) {
    int64_t ticks = 0;
    // Signed overflow is undefined in C++, so it must be caught here, before the range check can
    // look at the sum.
    if (__builtin_add_overflow(time.time_since_epoch().count(), UnixEpochTicks, &ticks)) Unrepresentable();
    return DateTime(Checked(ticks), kind);
}

DateTime DateTime::FromLocal(LocalTime time, DateTimeKind kind) {
    // Passes on the same tick count under another clock type; no zone offset is applied.
    return FromUniversal(UniversalTime{time.time_since_epoch()}, kind);
}

DateTime DateTime::AddTicks(int64_t ticks) const {
    int64_t sum = 0;
    if (__builtin_add_overflow(m_Ticks, ticks, &sum)) Unrepresentable();
    return DateTime(Checked(sum), m_Kind);
}

DateTime DateTime::operator-(TimeSpan span) const {
    int64_t difference = 0;
    // Subtracts directly, because negating the span first would overflow for the smallest 64-bit
    // value.
    if (__builtin_sub_overflow(m_Ticks, span.Ticks(), &difference)) Unrepresentable();
    return DateTime(Checked(difference), m_Kind);
}

DateTime DateTime::AddDays(double days) const {
    // Whole milliseconds, rounded half away from zero, as the calendar arithmetic does.
    double milliseconds = days * 86'400'000.0;
    // Written as a negated test so that NaN is rejected too. The bound lies just above the full
    // calendar range in milliseconds, and 3.2e14 times 10,000 ticks still fits in 64 bits.
    if (!(std::fabs(milliseconds) < 3.2e14)) {
        throw Engine::ArgumentOutOfRangeError("The added or subtracted value results in an un-representable DateTime.");
    }
    return AddTicks(static_cast<int64_t>(std::round(milliseconds)) * TimeSpan::TicksPerMillisecond);
}

DateTime DateTime::AddMonths(int months) const {
    if (months < -120000 || months > 120000) throw Engine::ArgumentOutOfRangeError("months: out of range");
    // Counts months from year 0, with January as 0. November 2023 plus 3 is 2023 * 12 + 10 + 3 =
    // 24289, which splits into year 2024 and month 1 + 1, February. The limit above keeps this sum
    // within int.
    int index = Year() * 12 + (Month() - 1) + months;
    int year = index / 12, month = index % 12 + 1;
    if (year < 1 || year > 9999) {
        throw Engine::ArgumentOutOfRangeError("The added or subtracted value results in an un-representable DateTime.");
    }
    // 31 January plus one month becomes 28 February, or 29 in a leap year; the time of day is
    // added back below.
    int day = std::min(Day(), DaysInMonth(year, month));
    return DateTime(DateTime(year, month, day).Ticks() + TimeOfDay().Ticks(), m_Kind);
}

}  // namespace Orlo::Extension
