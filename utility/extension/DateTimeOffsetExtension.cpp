/*
 * Compares date-times that carry an offset with the local day, and reads their instants on a local
 * clock by going through universal time.
 */
#include "utility/extension/DateTimeOffsetExtension.h"

#include "utility/extension/DateClock.h"

namespace Orlo::Extension::DateTimeOffsetExtension {

bool IsToday(const DateTimeOffset& dateTimeOffset) {
    return dateTimeOffset.ClockTime().Date() == DateClock::Current().Today();
}

DateTime ToLocalDateTime(const DateTimeOffset& dateTimeOffset, const TimeZone& localTimeZone) {
    return DateTime::FromLocal(localTimeZone.ToLocal(dateTimeOffset.UtcDateTime().AsUniversal()));
}
DateTime ToLocalDateTime(const DateTimeOffset& dateTimeOffset, std::optional<TimeSpan> localTimeZone) {
    // Using the zone lets the offset vary with the instant, while an explicit offset is added
    // unchanged.
    if (!localTimeZone) return ToLocalDateTime(dateTimeOffset, DateClock::Current().Zone());
    return DateTime::SpecifyKind(dateTimeOffset.UtcDateTime() + *localTimeZone, DateTimeKind::Unspecified);
}

}  // namespace Orlo::Extension::DateTimeOffsetExtension
