/*
 * Tests duration texts, the current date and time, Unix time stamps and the countdown to an hour,
 * all against a clock that stands still. The fixture sets that clock and a zone offset before a
 * test and restores the device clock and universal time after it. Tests then switch between
 * universal and local time or put in a named zone, to show that a stamp stays the same while the
 * calendar reading moves. Limits and the errors past them are checked last.
 */
#include "game/data/TimeUtil.h"

#include "engine/core/Error.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

using namespace std::chrono;
using Ticks = TimeUtil::Ticks;

// 2024-03-05 10:30:15.250 universal time.
const sys_time<Ticks> FixedNow = sys_days{year{2024} / March / 5} + hours{10} + minutes{30} + seconds{15} +
                                 milliseconds{250};
const std::int64_t FixedUnix = duration_cast<seconds>(FixedNow.time_since_epoch()).count();

// Relabels a universal time as a calendar time with no offset applied, so the local time is this
// plus the zone's offset.
TimeUtil::DateTime Calendar(sys_time<Ticks> t) { return TimeUtil::DateTime{t.time_since_epoch()}; }

class TimeUtilTest : public testing::Test {
protected:
    void SetUp() override { At(FixedNow, hours{2}); }
    // Clock and time mode are static and shared by the tests, so both are put back; tests that do
    // not set the mode count on universal time.
    void TearDown() override {
        TimeUtil::UseDeviceClock();
        TimeUtil::SetUseUtcTime(true);
    }
    static void At(sys_time<Ticks> now, seconds offset) {
        // now is captured by value because the clock is called after At has returned.
        TimeUtil::SetClock([now] { return now; }, TimeUtil::FixedOffset(offset));
    }
};

TEST_F(TimeUtilTest, FormatsDurations) {
    struct Case {
        float value;
        const char* time;
        const char* video;
    };
    // A value a hair below a whole second takes that second, so 59.99999 is a minute, while 59.4
    // stays 59. Days are dropped: 90000 seconds are 25 hours and show as 01:00:00. The video text
    // keeps the largest unit and cuts the rest, so 5400 is 1HOUR. Values below zero, minus
    // infinity included, show as zero.
    const Case cases[] = {
        {0.0f, "00:00", "0MIN"},          {59.4f, "00:59", "0MIN"},        {59.99999f, "01:00", "1MIN"},
        {75.0f, "01:15", "1MIN"},         {300.0f, "05:00", "5MIN"},       {3599.0f, "59:59", "59MIN"},
        {3600.0f, "01:00:00", "1HOUR"},   {5400.0f, "01:30:00", "1HOUR"},  {86399.0f, "23:59:59", "23HOUR"},
        {90000.0f, "01:00:00", "1HOUR"},  {-75.0f, "00:00", "0MIN"},
        {-std::numeric_limits<float>::infinity(), "00:00", "0MIN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(TimeUtil::ToTimeString(c.value), c.time);
        EXPECT_EQ(TimeUtil::ToVideoTimeString(c.value), c.video);
    }
}

TEST_F(TimeUtilTest, FormatsWholeSecondsByLargestUnit) {
    struct Case {
        std::int32_t value;
        const char* text;
    };
    // Three units are shown from the largest down, or two below an hour. 90061 is 1 day, 1 hour, 1
    // minute and 1 second, and the second is left out. The largest value is 24855 days with 11647
    // seconds over, which is 3 hours and 14 minutes.
    const Case cases[] = {
        {90061, "1D1H1M"}, {3725, "1H2M5S"}, {65, "1M5S"},  {0, "0M0S"},
        {86400, "1D0H0M"}, {-65, "0M0S"},   {2147483647, "24855D3H14M"},
        {std::numeric_limits<std::int32_t>::min(), "0M0S"},
    };
    for (const Case& c : cases) EXPECT_EQ(TimeUtil::ToTimeStrings(c.value), c.text) << c.value;
}

TEST_F(TimeUtilTest, RejectsDurationsThatAreNoNumberOrTooLong) {
    EXPECT_THROW(TimeUtil::ToTimeString(std::nanf("")), Engine::ArgumentOutOfRangeError);
    EXPECT_THROW(TimeUtil::ToVideoTimeString(std::nanf("")), Engine::ArgumentOutOfRangeError);
    EXPECT_THROW(TimeUtil::ToTimeString(std::numeric_limits<float>::infinity()), Engine::OverflowError);
    EXPECT_THROW(TimeUtil::ToVideoTimeString(1e30f), Engine::OverflowError);
}

TEST_F(TimeUtilTest, NowReadsUniversalOrLocalTime) {
    EXPECT_EQ(TimeUtil::Now(), Calendar(FixedNow));
    // The start is given in local time even while Now reads universal time, hence the two hours.
    EXPECT_EQ(TimeUtil::StartTime(), TimeUtil::DateTime{hours{2}});
    EXPECT_EQ(TimeUtil::Year(), 2024);
    EXPECT_EQ(TimeUtil::Month(), 3);
    EXPECT_EQ(TimeUtil::Day(), 5);
    EXPECT_EQ(TimeUtil::Hour(), 10);
    EXPECT_EQ(TimeUtil::Minute(), 30);
    EXPECT_EQ(TimeUtil::Second(), 15);
    EXPECT_EQ(TimeUtil::Millisecond(), 250);

    TimeUtil::SetUseUtcTime(false);
    EXPECT_EQ(TimeUtil::Now(), Calendar(FixedNow) + hours{2});
    EXPECT_EQ(TimeUtil::Hour(), 12);
}

// The stamp of now is the Unix time whichever clock Now reads and whatever offset the zone
// had in 1970 or has now.
TEST_F(TimeUtilTest, TimeStampsAreTheUnixTimeInEveryZone) {
    struct Case {
        const char* zone;  // a named zone, or null for the fixed offset below
        seconds offset;
        bool useUtc;
    };
    const Case cases[] = {
        {nullptr, hours{2}, true},          {nullptr, hours{2}, false},
        {nullptr, -hours{5}, true},         {nullptr, -hours{5}, false},
        {"Europe/Berlin", {}, true},        {"Europe/Berlin", {}, false},  // +1 in 1970, +1 in March
        {"America/New_York", {}, false},    {"Australia/Sydney", {}, false},
        {nullptr, seconds{0}, true},
    };
    // By July Berlin has moved to +2 and New York to -4, so the offset of now differs from the one
    // in March.
    const sys_time<Ticks> summer = sys_days{year{2024} / July / 1} + hours{9};
    for (const Case& c : cases) {
        for (sys_time<Ticks> now : {FixedNow, summer}) {
            SCOPED_TRACE(std::string(c.zone ? c.zone : "fixed") + (c.useUtc ? " utc" : " local"));
            if (c.zone)
                TimeUtil::SetClock([now] { return now; }, Orlo::Extension::TimeZone::FindSystemTimeZoneById(c.zone));
            else
                At(now, c.offset);
            TimeUtil::SetUseUtcTime(c.useUtc);
            const std::int64_t unix = duration_cast<seconds>(now.time_since_epoch()).count();
            EXPECT_EQ(TimeUtil::NowTimeStamp(), unix);
            EXPECT_EQ(TimeUtil::DateTime2TimeStamp(TimeUtil::Now()), unix);
            EXPECT_EQ(TimeUtil::TimeStamp2DateTime(unix), floor<seconds>(TimeUtil::Now()));
        }
    }
}

TEST_F(TimeUtilTest, StartTimeTakesTheZoneOfItsOwnInstant) {
    // A zone one hour ahead in 1970 and two hours ahead now (summer time).
    TimeUtil::SetClock([] { return FixedNow; },
                       [](sys_seconds at) { return at.time_since_epoch().count() == 0 ? hours{1} : hours{2}; });
    TimeUtil::SetUseUtcTime(false);
    EXPECT_EQ(TimeUtil::StartTime(), TimeUtil::DateTime{hours{1}});
    // Now is read with two hours of offset and the start with one. Subtracting one from the other
    // would give 3600 seconds too many, so each needs the offset of its own instant.
    EXPECT_EQ(TimeUtil::NowTimeStamp(), FixedUnix);
}

TEST_F(TimeUtilTest, SecondsToTheNextHourCountADaylightSavingChange) {
    // New York at 00:30 on 2024-03-10: 03:00 is one and a half real hours away, as 02:00 to
    // 03:00 is skipped; on 2024-11-03 01:00 to 02:00 is read twice.
    const auto newYork = Orlo::Extension::TimeZone::FindSystemTimeZoneById("America/New_York");
    TimeUtil::SetUseUtcTime(false);
    TimeUtil::SetClock([] { return sys_time<Ticks>{sys_days{year{2024} / March / 10} + hours{5} + minutes{30}}; }, newYork);
    EXPECT_EQ(TimeUtil::Hour(), 0);
    // 00:30 is 05:30 universal time and 03:00 in summer time is 07:00, which is 5400 seconds
    // later.
    EXPECT_EQ(TimeUtil::GetSecondsToNextHour(3), 5400);
    EXPECT_EQ(TimeUtil::GetSecondsToNextHour(2), 5400);  // 02:00 does not happen: the gap ends at 03:00
    TimeUtil::SetClock([] { return sys_time<Ticks>{sys_days{year{2024} / November / 3} + hours{4} + minutes{30}}; }, newYork);
    EXPECT_EQ(TimeUtil::Hour(), 0);
    // 00:30 is 04:30 universal time, before the clocks go back, and 03:00 after the change is
    // 08:00.
    EXPECT_EQ(TimeUtil::GetSecondsToNextHour(3), 3 * 3600 + 1800);  // two and a half on the clock
}

TEST_F(TimeUtilTest, CountsSecondsToTheNextHour) {
    At(sys_days{year{2024} / March / 5} + hours{10} + minutes{30}, hours{0});
    struct Case {
        std::int32_t hour;
        std::int64_t seconds;
    };
    // An hour that has already begun means tomorrow: at 10:30, hour 10 is 23.5 hours or 84600
    // seconds away. Hours outside the day are clamped, so 30 counts as 23 and -5 as 0.
    const Case cases[] = {
        {10, 84600}, {11, 1800}, {23, 45000}, {30, 45000}, {0, 48600}, {-5, 48600}, {9, 81000},
    };
    for (const Case& c : cases) EXPECT_EQ(TimeUtil::GetSecondsToNextHour(c.hour), c.seconds) << c.hour;
    EXPECT_EQ(TimeUtil::GetSecondsToNextDay(), 48600);

    // The fraction of a second is cut off; local time is used when asked for.
    At(FixedNow, hours{2});
    // 1784.75 seconds are left until 11:00.
    EXPECT_EQ(TimeUtil::GetSecondsToNextHour(11), 1784);
    TimeUtil::SetUseUtcTime(false);
    // Local time is 12:30:15.25, so 11:00 is tomorrow: 22.5 hours less 15.25 seconds is 80984.75,
    // cut to 80984.
    EXPECT_EQ(TimeUtil::GetSecondsToNextHour(11), 81000 - 15 - 1);
}

TEST_F(TimeUtilTest, TimeStampsRoundTripWithoutTheFraction) {
    for (bool useUtc : {true, false}) {
        SCOPED_TRACE(useUtc);
        TimeUtil::SetUseUtcTime(useUtc);
        const TimeUtil::DateTime dt = TimeUtil::Now();
        const std::int64_t stamp = TimeUtil::DateTime2TimeStamp(dt);
        EXPECT_EQ(stamp, FixedUnix);
        EXPECT_EQ(TimeUtil::TimeStamp2DateTime(stamp), floor<seconds>(dt));
    }
    TimeUtil::SetUseUtcTime(true);
    EXPECT_EQ(TimeUtil::TimeStamp2DateTime(0), TimeUtil::DateTime{});
    // Before the start the fraction is cut toward the start.
    EXPECT_EQ(TimeUtil::DateTime2TimeStamp(TimeUtil::DateTime{} - milliseconds{1500}), -1);
    TimeUtil::SetUseUtcTime(false);
    EXPECT_EQ(TimeUtil::TimeStamp2DateTime(0), TimeUtil::StartTime());
    EXPECT_EQ(TimeUtil::DateTime2TimeStamp(TimeUtil::StartTime() - milliseconds{1500}), -1);
}

TEST_F(TimeUtilTest, TimeStampsOutsideTheCalendarAreRejected) {
    // Universal time is on, so no offset moves the limits. The last second of the year 9999 and
    // the first of year 1 convert, and one second past either is refused.
    const std::int64_t last = TimeUtil::DateTime2TimeStamp(TimeUtil::DateTime{local_days{year{9999} / December / 31}} +
                                                           hours{23} + minutes{59} + seconds{59});
    EXPECT_NO_THROW(TimeUtil::TimeStamp2DateTime(last));
    EXPECT_EQ(TimeUtil::TimeStamp2DateTime(-62135596800), TimeUtil::DateTime{local_days{year{1} / January / 1}});
    for (std::int64_t stamp : {last + 1, std::numeric_limits<std::int64_t>::max(),
                               std::numeric_limits<std::int64_t>::min(), std::int64_t{-62135596801}}) {
        EXPECT_THROW(TimeUtil::TimeStamp2DateTime(stamp), Engine::ArgumentOutOfRangeError) << stamp;
    }
    EXPECT_THROW(TimeUtil::DateTime2TimeStamp(TimeUtil::DateTime{Ticks{std::numeric_limits<std::int64_t>::max()}}),
                 Engine::OverflowError);
}

}  // namespace
