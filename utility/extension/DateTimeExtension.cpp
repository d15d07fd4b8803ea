/*
 * Answers calendar questions about date-times: ages, weeks, month limits, timestamps, Easter and
 * friendly text. The functions keep no state of their own; those that depend on today or on an
 * unstated local zone take a copy of the installed DateClock, and week functions take their first
 * day and week rule from a culture. Weekday searches step a day at a time and keep the time of
 * day, while the month functions start from midnight. Stepping past the ends of the calendar
 * throws, as DateTime arithmetic does.
 */
#include "utility/extension/DateTimeExtension.h"

#include "engine/core/Error.h"
#include "utility/extension/Utf16.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <cmath>
#include <limits>

namespace Orlo::Extension::DateTimeExtension {

namespace {
int WeekdayNumber(DayOfWeek day) { return static_cast<int>(day); }

// Week of the year when week 1 is the first with at least `fullDays` days in the year.
int WeekOfYearFullDays(const DateTime& time, int firstDayOfWeek, int fullDays) {
    int dayOfYear = time.DayOfYear() - 1;
    // The weekday of 1 January, possibly as low as -6; the 14 added below keeps the remainder from
    // going negative.
    int dayForJanuaryFirst = WeekdayNumber(time.DayOfWeek()) - (dayOfYear % 7);
    int offset = (firstDayOfWeek - dayForJanuaryFirst + 14) % 7;
    // The offset is the number of days before the first full week. When there are enough of them
    // they form week 1 themselves, which then starts in the old year, or on 1 January if all seven
    // count.
    if (offset != 0 && offset >= fullDays) offset -= 7;
    int day = dayOfYear - offset;
    if (day >= 0) return day / 7 + 1;
    // The last week of the year before; the year 1 has none, so it counts as week 1.
    if (time.Year() == 1) return 1;
    // Steps back to 31 December, whose day number is high enough to end the recursion. With Monday
    // first and 4 days, Friday 1 January 2021 has offset 3 and day -3; 31 December 2020 then has
    // offset 5 - 7 = -2, day 367 and week 53.
    return WeekOfYearFullDays(time.AddDays(-(dayOfYear + 1)), firstDayOfWeek, fullDays);
}

std::string Lowered(const std::string& text, const CultureInfo& culture) {
    icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(text);
    unicode.toLower(culture.IsInvariant() ? icu::Locale::getRoot() : icu::Locale(culture.LocaleId().c_str()));
    std::string result;
    unicode.toUTF8String(result);
    return result;
}

std::string TwoDigits(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }
}  // namespace

double UtcOffset() {
    // Both calls use one copy, so the time and the zone belong to the same clock even if another
    // is installed meanwhile.
    DateClock clock = DateClock::Current();
    return clock.LocalOffset(clock.UtcNow()).TotalHours();
}

int CalculateAge(const DateTime& dateTime, const DateTime& currentDateTime) {
    int age = currentDateTime.Year() - dateTime.Year();
    // Compares month and day but not the time. Someone born on 29 February turns a year older on 1
    // March in a common year.
    if (currentDateTime.Month() < dateTime.Month() ||
        (currentDateTime.Month() == dateTime.Month() && currentDateTime.Day() < dateTime.Day())) {
        --age;
    }
    return age;
}

int GetDays(const DateTime& dateTime, const DateTime& toDate) {
    // Follows the floating-point rounding mode, by default half to even, so 1.5 and 2.5 days both
    // give 2.
    double days = std::nearbyint((toDate - dateTime).TotalDays());
    // The range is tested on the double, because converting an out-of-range value to int is
    // undefined.
    if (days < std::numeric_limits<int>::min() || days > std::numeric_limits<int>::max()) {
        throw Engine::OverflowError("Value was either too large or too small for an Int32.");
    }
    return static_cast<int>(days);
}

std::string GetPeriodOfDay(const DateTime& dateTime) {
    int hour = dateTime.Hour();
    if (hour >= 2 && hour <= 11) return "morning";
    if (hour >= 12 && hour <= 17) return "afternoon";
    return "evening";
}

bool IsToday(const DateTime& dateTime) { return dateTime.Date() == DateClock::Current().Today(); }
DateTime Tomorrow(const DateTime& dateTime) { return dateTime.AddDays(1); }
DateTime Yesterday(const DateTime& dateTime) { return dateTime.AddDays(-1); }

DateTime GetFirstDayOfWeek(const DateTime& dateTime, const CultureInfo& cultureInfo) {
    DayOfWeek first = cultureInfo.FirstDayOfWeek();
    // Walks back at most six days, and not at all when the date already falls on the first day.
    DateTime day = dateTime;
    while (day.DayOfWeek() != first) day = day.AddDays(-1);
    return day;
}
DateTime GetLastDayOfWeek(const DateTime& dateTime, const CultureInfo& cultureInfo) {
    return GetFirstDayOfWeek(dateTime, cultureInfo).AddDays(6);
}
DateTime GetWeeksWeekday(const DateTime& dateTime, DayOfWeek weekday, const CultureInfo& cultureInfo) {
    // Starts from the first day of the week, so the result may lie before the given date.
    DateTime day = GetFirstDayOfWeek(dateTime, cultureInfo);
    while (day.DayOfWeek() != weekday) day = day.AddDays(1);
    return day;
}
DateTime GetNextWeekday(const DateTime& dateTime, DayOfWeek weekday) {
    DateTime day = dateTime;
    while (day.DayOfWeek() != weekday) day = day.AddDays(1);
    return day;
}
DateTime GetPreviousWeekday(const DateTime& dateTime, DayOfWeek weekday) {
    DateTime day = dateTime;
    while (day.DayOfWeek() != weekday) day = day.AddDays(-1);
    return day;
}
bool IsWeekend(const DateTime& dateTime) {
    return dateTime.DayOfWeek() == DayOfWeek::Saturday || dateTime.DayOfWeek() == DayOfWeek::Sunday;
}
bool IsWorkDay(const DateTime& dateTime) { return !IsWeekend(dateTime); }

int GetWeekOfYear(const DateTime& dateTime, const CultureInfo& cultureInfo) {
    int first = WeekdayNumber(cultureInfo.FirstDayOfWeek());
    switch (cultureInfo.WeekRule()) {
        case CalendarWeekRule::FirstFullWeek:
            return WeekOfYearFullDays(dateTime, first, 7);
        case CalendarWeekRule::FirstFourDayWeek:
            return WeekOfYearFullDays(dateTime, first, 4);
        case CalendarWeekRule::FirstDay:
            break;
    }
    int dayOfYear = dateTime.DayOfYear() - 1;
    int dayForJanuaryFirst = WeekdayNumber(dateTime.DayOfWeek()) - (dayOfYear % 7);
    // Days of the first week that fall before 1 January. With Monday first and 1 January a Friday,
    // this is 4: 3 January gives (2 + 4) / 7 + 1 = 1 and 4 January gives (3 + 4) / 7 + 1 = 2.
    int offset = (dayForJanuaryFirst - first + 14) % 7;
    return (dayOfYear + offset) / 7 + 1;
}

int GetCountDaysOfMonth(const DateTime& dateTime) { return DateTime::DaysInMonth(dateTime.Year(), dateTime.Month()); }
DateTime GetFirstDayOfMonth(const DateTime& dateTime) {
    return DateTime(dateTime.Year(), dateTime.Month(), 1, 0, 0, 0, 0, dateTime.Kind());
}
DateTime GetLastDayOfMonth(const DateTime& dateTime) {
    return DateTime(dateTime.Year(), dateTime.Month(), GetCountDaysOfMonth(dateTime), 0, 0, 0, 0, dateTime.Kind());
}
DateTime GetFirstDayOfMonth(const DateTime& dateTime, DayOfWeek dayOfWeek) {
    DateTime day = GetFirstDayOfMonth(dateTime);
    while (day.DayOfWeek() != dayOfWeek) day = day.AddDays(1);
    return day;
}
DateTime GetLastDayOfMonth(const DateTime& dateTime, DayOfWeek dayOfWeek) {
    DateTime day = GetLastDayOfMonth(dateTime);
    while (day.DayOfWeek() != dayOfWeek) day = day.AddDays(-1);
    return day;
}

int64_t GetTimestamp(const DateTime& dateTime) {
    // An unspecified kind is counted as if it were universal; only a local one goes through the
    // zone.
    DateTime universal = dateTime.Kind() == DateTimeKind::Local ? DateClock::Current().ToUniversal(dateTime) : dateTime;
    return (universal - Epoch).Ticks() / TimeSpan::TicksPerMillisecond;
}

bool IsDateEqual(const DateTime& dateTime, const DateTime& dateToCompare) {
    return dateTime.Date() == dateToCompare.Date();
}
bool IsTimeEqual(const DateTime& dateTime, const DateTime& timeToCompare) {
    return dateTime.TimeOfDay() == timeToCompare.TimeOfDay();
}
bool IsBefore(const DateTime& dateTime, const DateTime& other) { return dateTime < other; }
bool IsAfter(const DateTime& dateTime, const DateTime& other) { return dateTime > other; }

DateTimeOffset ToDateTimeOffset(const DateTime& dateTime, const TimeZone& localTimeZone) {
    if (dateTime.Kind() == DateTimeKind::Utc) return DateTimeOffset(dateTime, TimeSpan());
    return DateTimeOffset(DateTime::FromUniversal(localTimeZone.ToUniversal(dateTime.AsLocal())), TimeSpan());
}
DateTimeOffset ToDateTimeOffset(const DateTime& dateTime, std::optional<TimeSpan> localTimeZone) {
    if (dateTime.Kind() == DateTimeKind::Utc) return DateTimeOffset(dateTime, TimeSpan());
    DateTime reading = DateTime::SpecifyKind(dateTime, DateTimeKind::Unspecified);
    // A given offset is subtracted: 12:00 at two hours ahead is 10:00 universal. Without one, the
    // installed clock's zone decides.
    DateTime universal = localTimeZone ? reading - *localTimeZone : DateClock::Current().ToUniversal(reading);
    return DateTimeOffset(universal, TimeSpan());
}

bool IsEaster(const DateTime& dateTime) {
    // The anonymous Gregorian computus.
    int y = dateTime.Year();
    int a = y % 19, b = y / 100, c = y % 100, d = b / 4, e = b % 4;
    int f = (b + 8) / 25, g = (b - f + 1) / 3;
    int h = (19 * a + b - d - g + 15) % 30;
    int i = c / 4, k = c % 4;
    int l = (32 + 2 * e + 2 * i - h - k) % 7;
    int m = (a + 11 * h + 22 * l) / 451;
    // For 2024, h is 4, l is 5 and m is 0, so the sum is 123: 123 / 31 gives month 3 and 123 % 31
    // + 1 gives day 31, which is 31 March.
    int month = (h + l - 7 * m + 114) / 31;
    int day = (h + l - 7 * m + 114) % 31 + 1;
    return dateTime == DateTime(y, month, day);
}

std::string ToFriendlyDateString(const DateTime& dateTime, const CultureInfo& /*cultureInfo*/) {
    CultureInfo current = CultureInfo::Current();
    // Read once, so that every comparison below uses the same day even if midnight passes
    // meanwhile.
    DateTime today = DateClock::Current().Today();
    DateTime date = dateTime.Date();
    std::string text;
    if (date == today) {
        text = "Today";
    } else if (date == today.AddDays(-1)) {
        text = "Yesterday";
    } else if (date > today.AddDays(-6) && date < today) {
        // Reached for dates two to five days back; six days back already gets the full date.
        text = current.DayName(dateTime.DayOfWeek());
    } else {
        text = current.MonthName(dateTime.Month()) + " " + TwoDigits(dateTime.Day()) + ", " +
               std::to_string(dateTime.Year());
    }
    // Only the time is lowered; day and month names keep their case.
    return text + " at " + Lowered(current.ShortTime(dateTime.Hour(), dateTime.Minute()), current);
}

}  // namespace Orlo::Extension::DateTimeExtension
