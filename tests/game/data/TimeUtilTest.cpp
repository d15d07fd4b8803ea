#include "game/data/TimeUtil.h"

#include "engine/core/Error.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace std::chrono;
using Ticks = TimeUtil::Ticks;

// 2024-03-05 10:30:15.250 universal time.
const sys_time<Ticks> FixedNow = sys_days{year{2024} / March / 5} + hours{10} + minutes{30} + seconds{15} +
                                 milliseconds{250};
const std::int64_t FixedUnix = duration_cast<seconds>(FixedNow.time_since_epoch()).count();

TimeUtil::DateTime Calendar(sys_time<Ticks> t) { return TimeUtil::DateTime{t.time_since_epoch()}; }

class TimeUtilTest : public testing::Test {
protected:
    void SetUp() override { At(FixedNow, hours{2}); }
    void TearDown() override {
        TimeUtil::UseDeviceClock();
        TimeUtil::SetUseUtcTime(true);
    }
    static void At(sys_time<Ticks> now, seconds offset) {
        TimeUtil::SetClock([now] { return now; }, TimeUtil::FixedOffset(offset));
    }
};

TEST_F(TimeUtilTest, FormatsDurations) {
    struct Case {
        float value;
        const char* time;
        const char* video;
    };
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
    EXPECT_EQ(TimeUtil::StartTime(), TimeUtil::DateTime{hours{2}});
    // Both taken as plain calendar values: the stamp is the Unix time minus the offset.
    EXPECT_EQ(TimeUtil::NowTimeStamp(), FixedUnix - 7200);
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
    EXPECT_EQ(TimeUtil::NowTimeStamp(), FixedUnix);
}

TEST_F(TimeUtilTest, StartTimeTakesTheZoneOfItsOwnInstant) {
    // A zone one hour ahead in 1970 and two hours ahead now (summer time).
    TimeUtil::SetClock([] { return FixedNow; },
                       [](sys_seconds at) { return at.time_since_epoch().count() == 0 ? hours{1} : hours{2}; });
    TimeUtil::SetUseUtcTime(false);
    EXPECT_EQ(TimeUtil::StartTime(), TimeUtil::DateTime{hours{1}});
    EXPECT_EQ(TimeUtil::NowTimeStamp(), FixedUnix + 3600);
}

TEST_F(TimeUtilTest, CountsSecondsToTheNextHour) {
    At(sys_days{year{2024} / March / 5} + hours{10} + minutes{30}, hours{0});
    struct Case {
        std::int32_t hour;
        std::int64_t seconds;
    };
    const Case cases[] = {
        {10, 84600}, {11, 1800}, {23, 45000}, {30, 45000}, {0, 48600}, {-5, 48600}, {9, 81000},
    };
    for (const Case& c : cases) EXPECT_EQ(TimeUtil::GetSecondsToNextHour(c.hour), c.seconds) << c.hour;
    EXPECT_EQ(TimeUtil::GetSecondsToNextDay(), 48600);

    // The fraction of a second is cut off; local time is used when asked for.
    At(FixedNow, hours{2});
    EXPECT_EQ(TimeUtil::GetSecondsToNextHour(11), 1784);
    TimeUtil::SetUseUtcTime(false);
    EXPECT_EQ(TimeUtil::GetSecondsToNextHour(11), 81000 - 15 - 1);
}

TEST_F(TimeUtilTest, TimeStampsRoundTripWithoutTheFraction) {
    const TimeUtil::DateTime dt = Calendar(FixedNow);
    const std::int64_t stamp = TimeUtil::DateTime2TimeStamp(dt);
    EXPECT_EQ(stamp, FixedUnix - 7200);
    EXPECT_EQ(TimeUtil::TimeStamp2DateTime(stamp), floor<seconds>(dt));
    EXPECT_EQ(TimeUtil::TimeStamp2DateTime(0), TimeUtil::StartTime());
    EXPECT_EQ(TimeUtil::TimeStamp2DateTime(-7200), TimeUtil::DateTime{});
    // Before the start the fraction is cut toward the start.
    EXPECT_EQ(TimeUtil::DateTime2TimeStamp(TimeUtil::StartTime() - milliseconds{1500}), -1);
}

TEST_F(TimeUtilTest, TimeStampsOutsideTheCalendarAreRejected) {
    const std::int64_t last = TimeUtil::DateTime2TimeStamp(TimeUtil::DateTime{local_days{year{9999} / December / 31}} +
                                                           hours{23} + minutes{59} + seconds{59});
    EXPECT_NO_THROW(TimeUtil::TimeStamp2DateTime(last));
    EXPECT_EQ(TimeUtil::TimeStamp2DateTime(-62135604000), TimeUtil::DateTime{local_days{year{1} / January / 1}});
    for (std::int64_t stamp : {last + 1, std::numeric_limits<std::int64_t>::max(),
                               std::numeric_limits<std::int64_t>::min(), std::int64_t{-62135604001}}) {
        EXPECT_THROW(TimeUtil::TimeStamp2DateTime(stamp), Engine::ArgumentOutOfRangeError) << stamp;
    }
}

}  // namespace
