#pragma once

#include "utility/extension/CultureInfo.h"
#include "utility/extension/DateClock.h"
#include "utility/extension/DateTime.h"
#include "utility/extension/DateTimeOffset.h"
#include "utility/extension/TimeZone.h"

#include <cstdint>
#include <optional>
#include <string>

/// Calendar functions over date-times. "Today", "now" and the local zone come from the
/// installed DateClock; culture rules from the culture passed in or the current one.
namespace Orlo::Extension::DateTimeExtension {

/// 1970-01-01 00:00, the epoch of GetTimestamp.
inline const DateTime Epoch{1970, 1, 1};

/// Local now minus universal now, in hours.
double UtcOffset();
/// Whole years from `dateTime` to `currentDateTime` (one fewer before the anniversary).
int CalculateAge(const DateTime& dateTime, const DateTime& currentDateTime);
/// Days from `dateTime` to `toDate`, rounded half to even; OverflowError past int range.
int GetDays(const DateTime& dateTime, const DateTime& toDate);
/// "morning" for hours 2-11, "afternoon" for 12-17, "evening" for 18-23 and 0-1.
std::string GetPeriodOfDay(const DateTime& dateTime);
bool IsToday(const DateTime& dateTime);
DateTime Tomorrow(const DateTime& dateTime);
DateTime Yesterday(const DateTime& dateTime);

DateTime GetFirstDayOfWeek(const DateTime& dateTime, const CultureInfo& cultureInfo = CultureInfo::Current());
DateTime GetLastDayOfWeek(const DateTime& dateTime, const CultureInfo& cultureInfo = CultureInfo::Current());
/// The day of `weekday` in the culture's week holding `dateTime`.
DateTime GetWeeksWeekday(const DateTime& dateTime, DayOfWeek weekday,
                         const CultureInfo& cultureInfo = CultureInfo::Current());
/// The next (previous) `weekday` from `dateTime` on; `dateTime` itself when it is one.
DateTime GetNextWeekday(const DateTime& dateTime, DayOfWeek weekday);
DateTime GetPreviousWeekday(const DateTime& dateTime, DayOfWeek weekday);
bool IsWeekend(const DateTime& dateTime);
bool IsWorkDay(const DateTime& dateTime);
/// The week of the year by the culture's week rule and first day of the week.
int GetWeekOfYear(const DateTime& dateTime, const CultureInfo& cultureInfo = CultureInfo::Current());

int GetCountDaysOfMonth(const DateTime& dateTime);
/// The first (last) day of the month at 00:00.
DateTime GetFirstDayOfMonth(const DateTime& dateTime);
DateTime GetLastDayOfMonth(const DateTime& dateTime);
/// The first (last) day of the month that falls on `dayOfWeek`.
DateTime GetFirstDayOfMonth(const DateTime& dateTime, DayOfWeek dayOfWeek);
DateTime GetLastDayOfMonth(const DateTime& dateTime, DayOfWeek dayOfWeek);

/// Whole milliseconds since the epoch, cut toward zero. A local time is converted to
/// universal time first, so every kind gives the same timestamp for the same instant.
int64_t GetTimestamp(const DateTime& dateTime);
bool IsDateEqual(const DateTime& dateTime, const DateTime& dateToCompare);
bool IsTimeEqual(const DateTime& dateTime, const DateTime& timeToCompare);
bool IsBefore(const DateTime& dateTime, const DateTime& other);
bool IsAfter(const DateTime& dateTime, const DateTime& other);
/// The clock reading taken in `localTimeZone` (a named zone with its daylight-saving rules,
/// or a fixed offset; the installed clock's zone when none) as a universal value with offset
/// 0. A universal reading is taken as it is. A reading in a gap gives the instant the gap
/// ends, one in an overlap the earlier instant (see TimeZone).
DateTimeOffset ToDateTimeOffset(const DateTime& dateTime, const TimeZone& localTimeZone);
DateTimeOffset ToDateTimeOffset(const DateTime& dateTime, std::optional<TimeSpan> localTimeZone = std::nullopt);
/// Whether `dateTime` is 00:00 of its year's Easter Sunday.
bool IsEaster(const DateTime& dateTime);
/// "Today", "Yesterday", the weekday name within the past week, or "MMMM dd, yyyy"; then
/// " at " and the short time in lower case, all in the current culture (`cultureInfo` does
/// not change the text). Future dates always get the full date.
std::string ToFriendlyDateString(const DateTime& dateTime, const CultureInfo& cultureInfo = CultureInfo::Current());

}  // namespace Orlo::Extension::DateTimeExtension
