#pragma once

#include "utility/extension/DateTime.h"
#include "utility/extension/DateTimeOffset.h"
#include "utility/extension/TimeSpan.h"
#include "utility/extension/TimeZone.h"

#include <optional>

/// Functions over date-times with offset; the local zone comes from the installed DateClock.
namespace Orlo::Extension::DateTimeOffsetExtension {

/// Whether its own clock date is today's local date.
bool IsToday(const DateTimeOffset& dateTimeOffset);
/// The instant read in `localTimeZone` (a named zone with its daylight-saving rules, or a
/// fixed offset; the installed clock's zone when none).
DateTime ToLocalDateTime(const DateTimeOffset& dateTimeOffset, const TimeZone& localTimeZone);
DateTime ToLocalDateTime(const DateTimeOffset& dateTimeOffset, std::optional<TimeSpan> localTimeZone = std::nullopt);

}  // namespace Orlo::Extension::DateTimeOffsetExtension
