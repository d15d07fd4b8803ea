#include "utility/extension/DateTimeOffsetExtension.h"

#include "utility/extension/DateClock.h"

namespace Orlo::Extension::DateTimeOffsetExtension {

bool IsToday(const DateTimeOffset& dateTimeOffset) {
    return dateTimeOffset.ClockTime().Date() == DateClock::Current().Today();
}

DateTime ToLocalDateTime(const DateTimeOffset& dateTimeOffset, std::optional<TimeSpan> localTimeZone) {
    DateTime universal = dateTimeOffset.UtcDateTime();
    TimeSpan offset = localTimeZone ? *localTimeZone : DateClock::Current().LocalOffset(universal);
    return DateTime::SpecifyKind(universal + offset, DateTimeKind::Unspecified);
}

}  // namespace Orlo::Extension::DateTimeOffsetExtension
