/*
 * Checks calendar arithmetic, culture-dependent weeks, timestamp and offset conversions, friendly
 * date texts and the limits of DateTime itself. Tests that depend on the current time or zone run
 * in a fixture that replaces the shared clock with a fixed one and puts the old one back
 * afterwards. Conversions pass through universal time, so a local value is shifted by the clock's
 * offset before it is used. The culture is shared state too, and the one test that changes it
 * resets it to the invariant culture.
 */
#include "engine/core/Error.h"
#include "utility/extension/DateTimeExtension.h"
#include "utility/extension/DateTimeOffsetExtension.h"

#include <gtest/gtest.h>

#include <string>

using namespace Orlo::Extension;
namespace DTE = Orlo::Extension::DateTimeExtension;
namespace DO = Orlo::Extension::DateTimeOffsetExtension;

namespace {
// Universal 2024-03-20 (a Wednesday) 12:00 in a zone two hours ahead.
class FixedClockTest : public testing::Test {
protected:
    void SetUp() override {
        // The current clock has to be saved before it is replaced, or TearDown would reinstall the
        // fixed one for later tests.
        m_Saved = DateClock::Current();
        // The first argument is universal time and the second the zone offset, so local time reads
        // 14:00.
        DateClock::SetCurrent(DateClock::Fixed(DateTime(2024, 3, 20, 12, 0, 0), TimeSpan(2 * TimeSpan::TicksPerHour)));
    }
    void TearDown() override { DateClock::SetCurrent(m_Saved); }

private:
    DateClock m_Saved = DateClock::System();
};
}  // namespace

TEST(DateTimeExtension, CalendarRules) {
    struct Period { int hour, minute; const char* expected; };
    // The boundaries lie at 2:00, 12:00 and 18:00, and evening wraps past midnight until 1:59.
    const Period periods[] = {{1, 59, "evening"}, {2, 0, "morning"}, {12, 0, "afternoon"}, {18, 0, "evening"},
                              {11, 59, "morning"}, {0, 0, "evening"}};
    for (const Period& p : periods) EXPECT_EQ(DTE::GetPeriodOfDay(DateTime(2024, 1, 1, p.hour, p.minute)), p.expected);

    // One day before the birthday the year difference of 20 is reduced to 19; on the day itself it
    // counts in full.
    EXPECT_EQ(DTE::CalculateAge(DateTime(2000, 3, 15), DateTime(2020, 3, 14)), 19);
    EXPECT_EQ(DTE::CalculateAge(DateTime(2000, 3, 15), DateTime(2020, 3, 15)), 20);
    EXPECT_EQ(DTE::GetCountDaysOfMonth(DateTime(2024, 2, 10)), 29);
    EXPECT_EQ(DTE::GetCountDaysOfMonth(DateTime(2023, 2, 10)), 28);
    EXPECT_EQ(DTE::GetDays(DateTime(2024, 1, 1), DateTime(2024, 1, 3, 12, 0)), 2);  // 2.5 to even
    EXPECT_EQ(DTE::GetDays(DateTime(2024, 1, 1), DateTime(2024, 1, 4, 12, 0)), 4);  // 3.5 to even

    EXPECT_TRUE(DTE::IsEaster(DateTime(2024, 3, 31)));
    // The time of day takes part in the comparison, so Easter Sunday at 10:00 does not match.
    EXPECT_FALSE(DTE::IsEaster(DateTime(2024, 3, 31, 10, 0)));
    EXPECT_TRUE(DTE::IsEaster(DateTime(2025, 4, 20)));
    EXPECT_FALSE(DTE::IsEaster(DateTime(2025, 3, 31)));

    EXPECT_EQ(DTE::GetFirstDayOfMonth(DateTime(2024, 5, 17, 8, 30)), DateTime(2024, 5, 1));
    EXPECT_EQ(DTE::GetLastDayOfMonth(DateTime(2024, 5, 17, 8, 30)), DateTime(2024, 5, 31));
    // 1 May 2024 is a Wednesday, which puts the first Monday on the 6th. The 31st is itself a
    // Friday, so the last Friday is the end of the month.
    EXPECT_EQ(DTE::GetFirstDayOfMonth(DateTime(2024, 5, 17), DayOfWeek::Monday), DateTime(2024, 5, 6));
    EXPECT_EQ(DTE::GetLastDayOfMonth(DateTime(2024, 5, 17), DayOfWeek::Friday), DateTime(2024, 5, 31));
    // The 17th is already a Friday and is returned unchanged: the search includes its starting
    // day.
    EXPECT_EQ(DTE::GetNextWeekday(DateTime(2024, 5, 17), DayOfWeek::Friday), DateTime(2024, 5, 17));
    EXPECT_EQ(DTE::GetPreviousWeekday(DateTime(2024, 5, 17), DayOfWeek::Sunday), DateTime(2024, 5, 12));
    EXPECT_TRUE(DTE::IsWeekend(DateTime(2024, 5, 18)));
    EXPECT_TRUE(DTE::IsWorkDay(DateTime(2024, 5, 17)));
    EXPECT_TRUE(DTE::IsTimeEqual(DateTime(2024, 1, 1, 5, 6), DateTime(1999, 7, 7, 5, 6)));
    EXPECT_TRUE(DTE::IsBefore(DateTime(2024, 1, 1), DateTime(2024, 1, 2)));
}

TEST(DateTimeExtension, WeeksByCulture) {
    const CultureInfo invariant, german("de-DE");
    // The invariant week begins on Sunday the 12th, the German one on Monday the 13th.
    EXPECT_EQ(DTE::GetFirstDayOfWeek(DateTime(2024, 5, 17), invariant), DateTime(2024, 5, 12));
    EXPECT_EQ(DTE::GetFirstDayOfWeek(DateTime(2024, 5, 17), german), DateTime(2024, 5, 13));
    EXPECT_EQ(DTE::GetLastDayOfWeek(DateTime(2024, 5, 17), german), DateTime(2024, 5, 19));
    EXPECT_EQ(DTE::GetWeeksWeekday(DateTime(2024, 5, 17), DayOfWeek::Tuesday, german), DateTime(2024, 5, 14));

    struct Case { DateTime date; int invariantWeek, germanWeek; };
    // The invariant rule starts week 1 on 1 January, whatever the weekday. The German rule wants
    // four days in the first week: 1 January 2021 is a Friday, leaving three days, so it still
    // belongs to week 53 and Monday the 4th opens week 1.
    const Case cases[] = {
        // The four-day rule counts within the date's own year, unlike ISO weeks.
        {DateTime(2021, 1, 1), 1, 53}, {DateTime(2021, 1, 4), 2, 1}, {DateTime(2024, 12, 30), 53, 53},
        {DateTime(2024, 5, 17), 20, 20},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DTE::GetWeekOfYear(c.date, invariant), c.invariantWeek);
        EXPECT_EQ(DTE::GetWeekOfYear(c.date, german), c.germanWeek);
    }
}

TEST_F(FixedClockTest, TimestampsConvertLocalTimesFirst) {
    // A tick is 100 nanoseconds, so 19,999,000 ticks are 1999.9 milliseconds, and the fraction is
    // cut off rather than rounded.
    EXPECT_EQ(DTE::GetTimestamp(DTE::Epoch + TimeSpan(19'999'000)), 1999);
    const DateTime utc(2024, 3, 20, 12, 0, 0, 0, DateTimeKind::Utc);
    const DateTime local(2024, 3, 20, 14, 0, 0, 0, DateTimeKind::Local);
    EXPECT_EQ(DTE::GetTimestamp(local), DTE::GetTimestamp(utc));
    EXPECT_EQ(DTE::GetTimestamp(utc), 1'710'936'000'000);
    EXPECT_DOUBLE_EQ(DTE::UtcOffset(), 2.0);

    DateTimeOffset offset = DTE::ToDateTimeOffset(local);
    EXPECT_EQ(offset.ClockTime(), DateTime(2024, 3, 20, 12, 0));
    EXPECT_EQ(offset.Offset(), TimeSpan());
    // The offset is subtracted from the clock time to reach universal time: 9 - (-3) = 12.
    EXPECT_EQ(DTE::ToDateTimeOffset(DateTime(2024, 3, 20, 9, 0), TimeSpan(-3 * TimeSpan::TicksPerHour)).ClockTime(),
              DateTime(2024, 3, 20, 12, 0));
    // Without an explicit offset the clock's zone applies, 12 + 2 = 14; a zero offset leaves
    // 12:00.
    EXPECT_EQ(DO::ToLocalDateTime(offset), DateTime(2024, 3, 20, 14, 0));
    EXPECT_EQ(DO::ToLocalDateTime(offset, TimeSpan()), DateTime(2024, 3, 20, 12, 0));
}

TEST_F(FixedClockTest, TodayAndFriendlyTexts) {
    EXPECT_TRUE(DTE::IsToday(DateTime(2024, 3, 20, 23, 0)));
    EXPECT_FALSE(DTE::IsToday(DateTime(2024, 3, 21)));
    EXPECT_TRUE(DO::IsToday(DateTimeOffset(DateTime(2024, 3, 20, 1, 0), TimeSpan())));

    struct Case { DateTime date; const char* expected; };
    // Three days back still gets a weekday name, while six days back and any of the future dates
    // tried here get the full date.
    const Case cases[] = {
        {DateTime(2024, 3, 20, 9, 5), "Today at 09:05"},
        {DateTime(2024, 3, 19, 18, 30), "Yesterday at 18:30"},
        {DateTime(2024, 3, 17, 7, 0), "Sunday at 07:00"},
        {DateTime(2024, 3, 14, 7, 0), "March 14, 2024 at 07:00"},
        {DateTime(2024, 3, 23, 7, 0), "March 23, 2024 at 07:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(DTE::ToFriendlyDateString(c.date), c.expected);

    CultureInfo::SetCurrent(CultureInfo("en-US"));
    std::string text = DTE::ToFriendlyDateString(DateTime(2024, 3, 17, 15, 4));
    CultureInfo::SetCurrent(CultureInfo::Invariant());
    // The checks cover the start and the end of "Sunday at 3:04 ... pm" and leave the separator
    // before "pm" open.
    EXPECT_EQ(text.substr(0, 13), "Sunday at 3:0");
    EXPECT_EQ(text.substr(text.size() - 2), "pm");
}

TEST(DateTime, CivilFieldsAndRangeChecks) {
    const DateTime t(2024, 2, 29, 23, 59, 58, 999);
    EXPECT_EQ(t.Year(), 2024);
    EXPECT_EQ(t.Month(), 2);
    EXPECT_EQ(t.Day(), 29);
    EXPECT_EQ(t.DayOfYear(), 60);
    EXPECT_EQ(t.Millisecond(), 999);
    EXPECT_EQ(t.DayOfWeek(), DayOfWeek::Thursday);
    // February 2025 has no 29th, so the day is pulled back to the 28th while the time of day stays
    // intact.
    EXPECT_EQ(t.AddMonths(12), DateTime(2025, 2, 28, 23, 59, 58, 999));
    EXPECT_EQ(DateTime(1, 1, 1).DayOfWeek(), DayOfWeek::Monday);
    EXPECT_THROW((void)DateTime(2023, 2, 29), Engine::ArgumentOutOfRangeError);
    // Arithmetic that leaves the years 1 to 9999 raises an error at either end instead of
    // wrapping.
    EXPECT_THROW(DateTime(9999, 12, 31).AddDays(1), Engine::ArgumentOutOfRangeError);
    EXPECT_THROW(DateTime(1, 1, 1).AddMonths(-1), Engine::ArgumentOutOfRangeError);
}
