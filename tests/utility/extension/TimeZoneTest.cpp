/*
 * Checks conversion between local readings and universal instants in named, fixed and clock-held
 * time zones, plus the range checks of TimeSpan and DateTime. Table tests state exact instants
 * around daylight saving changes, and a property draws random readings near the same kind of
 * change. They share one rule: a skipped local reading maps to the end of its gap, and a repeated
 * one to the earlier of its two instants. That choice keeps local to universal conversion in
 * order. The default clock is shared state, so the test that replaces it puts the saved one back.
 */
#include "engine/core/Error.h"
#include "utility/extension/DateClock.h"
#include "utility/extension/DateTimeExtension.h"
#include "utility/extension/DateTimeOffsetExtension.h"
#include "utility/extension/TimeZone.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

using namespace Orlo::Extension;
using namespace std::chrono;
namespace DTE = Orlo::Extension::DateTimeExtension;
namespace DO = Orlo::Extension::DateTimeOffsetExtension;

namespace {

// A fixed seed and a modest count, unless RC_PARAMS says otherwise.
[[maybe_unused]] const bool ZoneRapidCheckSeeded = [] {
    // Runs during static initialisation, so the variable is set before a property first reads it.
    // The final 0 keeps a value already in the environment, and setenv reports success in that
    // case too.
    return setenv("RC_PARAMS", "seed=20261224 max_success=300", 0) == 0;
}();

// Adds the time of day as durations to local midnight, so the reading has no zone and may name a
// time that a clock change skips.
LocalTime Local(int y, unsigned mo, unsigned d, int h, int mi, int s = 0) {
    return LocalTime{local_days{year{y} / month{mo} / day{d}}.time_since_epoch() + hours{h} + minutes{mi} + seconds{s}};
}
// The same sum as Local, but typed as an instant, so the compiler rejects a mix-up of the two.
UniversalTime Universal(int y, unsigned mo, unsigned d, int h, int mi, int s = 0) {
    return UniversalTime{sys_days{year{y} / month{mo} / day{d}}.time_since_epoch() + hours{h} + minutes{mi} + seconds{s}};
}

// Labels a failing case. Rounding down with floor, not towards zero, keeps the time of day
// positive for dates before 1970. Fields are unpadded and seconds dropped, so 02:00 on 10 March
// 2024 shows as "2024-3-10 2:0".
std::string Shown(LocalTime t) {
    const auto day = floor<days>(t);
    const hh_mm_ss<Ticks> time{t - day};
    const year_month_day date{day};
    return std::to_string(static_cast<int>(date.year())) + "-" + std::to_string(static_cast<unsigned>(date.month())) +
           "-" + std::to_string(static_cast<unsigned>(date.day())) + " " + std::to_string(time.hours().count()) + ":" +
           std::to_string(time.minutes().count());
}

}  // namespace

TEST(TimeZone, NamedZonesFollowTheirDaylightSavingRules) {
    // Plain readings occur once, Gap readings are skipped when clocks go forward, and Overlap
    // readings occur twice when they go back.
    enum class Kind { Plain, Gap, Overlap };
    struct Case {
        const char* zone;
        LocalTime local;
        // For an overlap this is the earlier instant: 01:30 in New York on 3 November is 05:30 by
        // the summer offset of -4 hours, not 06:30 by the winter one. For a gap it is the moment
        // of the change.
        UniversalTime universal;
        Kind kind;
    };
    const Case cases[] = {
        // New York, clocks forward at 02:00 on 2024-03-10 and back at 02:00 on 2024-11-03.
        {"America/New_York", Local(2024, 3, 10, 1, 59), Universal(2024, 3, 10, 6, 59), Kind::Plain},
        {"America/New_York", Local(2024, 3, 10, 2, 0), Universal(2024, 3, 10, 7, 0), Kind::Gap},
        {"America/New_York", Local(2024, 3, 10, 2, 30), Universal(2024, 3, 10, 7, 0), Kind::Gap},
        {"America/New_York", Local(2024, 3, 10, 3, 0), Universal(2024, 3, 10, 7, 0), Kind::Plain},
        {"America/New_York", Local(2024, 7, 1, 12, 0), Universal(2024, 7, 1, 16, 0), Kind::Plain},
        {"America/New_York", Local(2024, 11, 3, 0, 59), Universal(2024, 11, 3, 4, 59), Kind::Plain},
        {"America/New_York", Local(2024, 11, 3, 1, 30), Universal(2024, 11, 3, 5, 30), Kind::Overlap},
        {"America/New_York", Local(2024, 11, 3, 2, 0), Universal(2024, 11, 3, 7, 0), Kind::Plain},
        {"America/New_York", Local(2024, 12, 1, 12, 0), Universal(2024, 12, 1, 17, 0), Kind::Plain},
        // Berlin, forward at 02:00 on 2024-03-31, back at 03:00 on 2024-10-27.
        {"Europe/Berlin", Local(2024, 3, 31, 2, 30), Universal(2024, 3, 31, 1, 0), Kind::Gap},
        {"Europe/Berlin", Local(2024, 10, 27, 2, 30), Universal(2024, 10, 27, 0, 30), Kind::Overlap},
        {"Europe/Berlin", Local(2024, 1, 15, 9, 0), Universal(2024, 1, 15, 8, 0), Kind::Plain},
        // The southern summer, and a zone that moves by half an hour.
        {"Australia/Sydney", Local(2024, 1, 15, 9, 0), Universal(2024, 1, 14, 22, 0), Kind::Plain},
        {"Australia/Sydney", Local(2024, 10, 6, 2, 15), Universal(2024, 10, 5, 16, 0), Kind::Gap},
        {"Australia/Lord_Howe", Local(2024, 4, 7, 1, 45), Universal(2024, 4, 6, 14, 45), Kind::Overlap},
        {"Asia/Kolkata", Local(2024, 6, 1, 5, 30), Universal(2024, 6, 1, 0, 0), Kind::Plain},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + Shown(c.local));
        const TimeZone zone = TimeZone::FindSystemTimeZoneById(c.zone);
        EXPECT_EQ(zone.Id(), c.zone);
        EXPECT_EQ(zone.ToUniversal(c.local), c.universal);
        EXPECT_EQ(zone.IsInvalidTime(c.local), c.kind == Kind::Gap);
        EXPECT_EQ(zone.IsAmbiguousTime(c.local), c.kind == Kind::Overlap);
        // A gap reading can't come back: 02:30 in New York maps to 07:00 universal, which the zone
        // shows as 03:00.
        if (c.kind != Kind::Gap) {
            EXPECT_EQ(zone.ToLocal(c.universal), c.local);
        }
    }
    EXPECT_THROW(TimeZone::FindSystemTimeZoneById("Mars/Olympus_Mons"), Engine::ArgumentError);
    EXPECT_THROW(TimeZone::Custom("none", nullptr), Engine::ArgumentNullError);
    // 210 minutes are 3 hours 30, and the sign applies to the whole offset, so the id isn't
    // "UTC-4:30".
    EXPECT_EQ(TimeZone::Fixed(-minutes{210}).Id(), "UTC-3:30");
}

TEST(TimeZone, DateFunctionsTakeNamedZones) {
    const TimeZone newYork = TimeZone::FindSystemTimeZoneById("America/New_York");
    const DateTime summer(2024, 7, 1, 12, 0);
    // ClockTime is compared as universal time here: noon in New York is 16:00 in summer and, on
    // the next line, 17:00 in winter.
    EXPECT_EQ(DTE::ToDateTimeOffset(summer, newYork).ClockTime(), DateTime(2024, 7, 1, 16, 0));
    EXPECT_EQ(DTE::ToDateTimeOffset(DateTime(2024, 12, 1, 12, 0), newYork).ClockTime(), DateTime(2024, 12, 1, 17, 0));
    const DateTimeOffset noon(DateTime(2024, 7, 1, 12, 0), TimeSpan());
    EXPECT_EQ(DO::ToLocalDateTime(noon, newYork), DateTime(2024, 7, 1, 8, 0));
    EXPECT_EQ(DO::ToLocalDateTime(noon, TimeZone::FindSystemTimeZoneById("Europe/Berlin")), DateTime(2024, 7, 1, 14, 0));

    // The installed clock's zone is the default, with its rules.
    const DateClock saved = DateClock::Current();
    // From here to the restoring call only EXPECT checks are used, so a failed one doesn't leave
    // this clock installed for later tests.
    DateClock::SetCurrent(DateClock::Fixed(DateTime(2024, 3, 10, 12, 0, 0), newYork));
    // The clock is fixed at 12:00 universal, five hours after the change at 07:00, so the summer
    // offset of -4 hours already applies.
    EXPECT_EQ(DateClock::Current().Now(), DateTime(2024, 3, 10, 8, 0));
    EXPECT_EQ(DTE::ToDateTimeOffset(DateTime(2024, 3, 10, 2, 30)).ClockTime(), DateTime(2024, 3, 10, 7, 0));
    EXPECT_EQ(DO::ToLocalDateTime(DateTimeOffset(DateTime(2024, 3, 10, 6, 59), TimeSpan())), DateTime(2024, 3, 10, 1, 59));
    // 03:00 is the first reading after the gap, which is 07:00 universal, given in milliseconds
    // since 1970.
    EXPECT_EQ(DTE::GetTimestamp(DateTime(2024, 3, 10, 3, 0, 0, 0, DateTimeKind::Local)), 1'710'054'000'000);
    DateClock::SetCurrent(saved);
}

// Walks minute by minute from 01:01 to 04:00, through the skipped hour. Readings from 02:00 to
// 02:59 should all give 07:00, so neighbours may be equal and the check is "not earlier" rather
// than "later".
TEST(TimeZone, DateClockToUniversalIsMonotonicAcrossAGap) {
    const DateClock clock = DateClock::Fixed(DateTime(2024, 3, 10, 0, 0), TimeZone::FindSystemTimeZoneById("America/New_York"));
    DateTime previous = clock.ToUniversal(DateTime(2024, 3, 10, 1, 0));
    for (int minute = 61; minute <= 4 * 60; ++minute) {
        const DateTime universal = clock.ToUniversal(DateTime(2024, 3, 10, minute / 60, minute % 60));
        EXPECT_GE(universal, previous) << minute;
        previous = universal;
    }
    EXPECT_EQ(clock.ToUniversal(DateTime(2024, 3, 10, 2, 30)), DateTime(2024, 3, 10, 7, 0));
}

namespace {

// The reading at which a gap or a repeated stretch begins. New York in November therefore has
// 01:00, the start of the repeated hour, and not 02:00, when the clocks are turned back.
struct Transition {
    const char* zone;
    LocalTime at;
};

// The 2024 changes of each zone, local time; local readings are drawn near them.
const std::vector<Transition>& Transitions() {
    static const std::vector<Transition> list{
        {"America/New_York", Local(2024, 3, 10, 2, 0)},  {"America/New_York", Local(2024, 11, 3, 1, 0)},
        {"Europe/Berlin", Local(2024, 3, 31, 2, 0)},     {"Europe/Berlin", Local(2024, 10, 27, 2, 0)},
        {"Europe/London", Local(2024, 3, 31, 1, 0)},     {"Europe/London", Local(2024, 10, 27, 1, 0)},
        {"Australia/Sydney", Local(2024, 4, 7, 2, 0)},   {"Australia/Sydney", Local(2024, 10, 6, 2, 0)},
        {"Australia/Lord_Howe", Local(2024, 4, 7, 1, 30)}, {"Australia/Lord_Howe", Local(2024, 10, 6, 2, 0)},
    };
    return list;
}

// Looks each zone up once and keeps it for later runs of the property. The reference points into a
// vector that may move its elements when a new id is added, so use it before asking for another
// zone.
const TimeZone& ZoneNamed(const std::string& id) {
    static std::vector<std::pair<std::string, TimeZone>> zones;
    for (const auto& [name, zone] : zones)
        if (name == id) return zone;
    zones.emplace_back(id, TimeZone::FindSystemTimeZoneById(id));
    return zones.back().second;
}

}  // namespace

RC_GTEST_PROP(TimeZone, LocalAndUniversalRoundTripAndStayInOrder, ()) {
    const Transition& near = *rc::gen::elementOf(Transitions());
    const TimeZone& zone = ZoneNamed(near.zone);
    const auto spread = static_cast<std::int64_t>(3 * 3600);
    // Up to three hours either side covers readings before, inside and after the change, as the
    // changes listed are of an hour or less. The upper bound itself is not drawn.
    const LocalTime a = near.at + seconds{*rc::gen::inRange<std::int64_t>(-spread, spread)};
    const LocalTime b = near.at + seconds{*rc::gen::inRange<std::int64_t>(-spread, spread)};
    const UniversalTime ua = zone.ToUniversal(a), ub = zone.ToUniversal(b);
    // Monotonic: a later reading never gives an earlier instant.
    if (a <= b) RC_ASSERT(ua <= ub);
    if (b <= a) RC_ASSERT(ub <= ua);
    // Local to universal and back gives the reading, but in a gap: there the gap's end.
    const LocalTime back = zone.ToLocal(ua);
    if (zone.IsInvalidTime(a))
        RC_ASSERT(back > a);
    else
        RC_ASSERT(back == a);
    // Universal to local and back gives the instant, but the later of an overlap's two.
    const LocalTime shown = zone.ToLocal(ua + minutes{45});
    const UniversalTime again = zone.ToUniversal(shown);
    if (zone.IsAmbiguousTime(shown))
        RC_ASSERT(again <= ua + minutes{45});
    else
        RC_ASSERT(again == ua + minutes{45});
}

TEST(TimeArithmetic, LimitsAreCheckedErrorsNotWrappedValues) {
    constexpr std::int64_t most = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t least = std::numeric_limits<std::int64_t>::min();
    EXPECT_THROW(TimeSpan(most) + TimeSpan(1), Engine::OverflowError);
    EXPECT_THROW(TimeSpan(least) - TimeSpan(1), Engine::OverflowError);
    // Subtracting the least value can't be done by negating it first, as its negation doesn't fit
    // in 64 bits.
    EXPECT_THROW(TimeSpan(1) - TimeSpan(least), Engine::OverflowError);
    EXPECT_THROW(-TimeSpan(least), Engine::OverflowError);
    // Opposite extremes do fit: their sum is -1, so a check must look at the result and not just
    // at the size of the operands.
    EXPECT_EQ((TimeSpan(most) + TimeSpan(least)).Ticks(), -1);
    EXPECT_EQ((-TimeSpan(most)).Ticks(), least + 1);
    // The hour count fits by itself, but the conversion to ticks multiplies it by at least 3600,
    // more than the 1000 it was divided by.
    EXPECT_THROW(TimeSpan(hours{std::numeric_limits<std::int64_t>::max() / 1000}), Engine::OverflowError);
    EXPECT_EQ(TimeSpan(seconds{3}).Ticks(), 3 * TimeSpan::TicksPerSecond);

    // DateTime reports its own range error for each overrun below, whether the tick sum merely
    // leaves the calendar, as in last + 1, or would not even fit in 64 bits, as in last + most.
    const DateTime last(DateTime::MaxTicks), first(0);
    EXPECT_THROW(last + TimeSpan(1), Engine::ArgumentOutOfRangeError);
    EXPECT_THROW(last + TimeSpan(most), Engine::ArgumentOutOfRangeError);
    EXPECT_THROW(first - TimeSpan(1), Engine::ArgumentOutOfRangeError);
    EXPECT_THROW(first - TimeSpan(least), Engine::ArgumentOutOfRangeError);
    EXPECT_THROW(last - TimeSpan(least), Engine::ArgumentOutOfRangeError);
    EXPECT_THROW(first + TimeSpan(least), Engine::ArgumentOutOfRangeError);
    EXPECT_THROW(last.AddTicks(least), Engine::ArgumentOutOfRangeError);
    EXPECT_EQ((last - first).Ticks(), DateTime::MaxTicks);
    EXPECT_EQ(first + (last - first), last);
    // Universal ticks count from the epoch, so zero gives DateTimeExtension::Epoch, while the
    // largest count lies beyond the last DateTime.
    EXPECT_THROW(DateTime::FromUniversal(UniversalTime{Ticks{most}}), Engine::ArgumentOutOfRangeError);
    EXPECT_EQ(DateTime::FromUniversal(UniversalTime{}).AsUniversal(), UniversalTime{});
    EXPECT_EQ(DateTime::FromUniversal(UniversalTime{}), DateTimeExtension::Epoch);
}
