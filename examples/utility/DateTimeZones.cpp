// Dates in a named time zone: the zone's daylight-saving rules from ICU's data, a clock
// reading that falls in the hour skipped in spring, and checked date arithmetic.
#include "engine/core/Error.h"
#include "utility/extension/DateTime.h"
#include "utility/extension/DateTimeExtension.h"
#include "utility/extension/DateTimeOffset.h"
#include "utility/extension/TimeSpan.h"
#include "utility/extension/TimeZone.h"

#include "examples/ExampleCheck.h"

#include <chrono>
#include <string>

int main() {
    using namespace Orlo::Extension;

    // [doc:zone]
    const TimeZone berlin = TimeZone::FindSystemTimeZoneById("Europe/Berlin");

    // 12:00 on a summer day in Berlin is 10:00 universal time (UTC+2)
    DateTimeOffset noon = DateTimeExtension::ToDateTimeOffset(DateTime(2024, 7, 1, 12, 0), berlin);

    // 02:30 on 31 March 2024 never showed in Berlin (clocks went from 02:00 to 03:00): the
    // reading gives the instant the gap ends, 03:00 local, 01:00 universal
    const DateTime skipped(2024, 3, 31, 2, 30);
    bool inGap = berlin.IsInvalidTime(skipped.AsLocal());
    DateTimeOffset afterGap = DateTimeExtension::ToDateTimeOffset(skipped, berlin);
    // [/doc:zone]
    Examples::Expect("summer noon in universal time", noon.UtcDateTime().Hour(), 10);
    Examples::Expect("02:30 is in the gap", inGap, true);
    Examples::Expect("the gap's end in universal time", afterGap.UtcDateTime().Hour(), 1);
    Examples::Expect("the gap's end minutes", afterGap.UtcDateTime().Minute(), 0);

    // [doc:calendar]
    const DateTime launch(2024, 1, 31);
    DateTime nextMonth = launch.AddMonths(1);  // 2024-02-29: clamped to the month's last day
    int days = DateTimeExtension::GetDays(launch, DateTime(2024, 3, 1));  // 30
    std::string refused;
    try {
        DateTime(9999, 12, 31) + TimeSpan::FromDays(1);  // checked, never wrapped
    } catch (const Engine::ArgumentOutOfRangeError& e) {
        refused = e.what();
    }
    bool unknownZone = false;
    try {
        TimeZone::FindSystemTimeZoneById("Mars/Olympus_Mons");
    } catch (const Engine::ArgumentError&) {  // names the id
        unknownZone = true;
    }
    // [/doc:calendar]
    Examples::Expect("clamped month day", nextMonth.Day(), 29);
    Examples::Expect("days", days, 30);
    Examples::Expect("past 9999 refused", !refused.empty(), true);
    Examples::Expect("unknown zone refused", unknownZone, true);
    return Examples::Result();
}
