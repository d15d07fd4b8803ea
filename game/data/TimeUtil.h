#pragma once

#include "utility/extension/Ticks.h"
#include "utility/extension/TimeZone.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

/// Formats durations for display and converts between date-times and second counts from a
/// fixed start time. The clock and the time zone are injected (the device's by default), so
/// nothing depends on the machine a test runs on. Dates are the utility library's chrono
/// model and zones its TimeZone, daylight-saving rules and all.
class TimeUtil {
public:
    using Ticks = Orlo::Extension::Ticks;  // 100 ns
    /// A calendar date and time: universal while UseUtcTime is set, local otherwise.
    using DateTime = std::chrono::local_time<Ticks>;
    /// Universal time now.
    using Clock = std::function<std::chrono::sys_time<Ticks>()>;
    /// Local time minus universal time at a universal instant.
    using ZoneOffset = std::function<std::chrono::seconds(std::chrono::sys_seconds)>;

    static constexpr std::int64_t SecondsForOneMinute = 60;
    static constexpr std::int64_t SecondsForOneHour = 3600;
    static constexpr std::int64_t SecondsForOneDay = 24 * 3600;
    static constexpr std::int64_t SecondsForOneYear = 365 * SecondsForOneDay;

    /// Replaces the clock and the zone; StartTime follows the new zone.
    static void SetClock(Clock clock, Orlo::Extension::TimeZone zone);
    static void SetClock(Clock clock, ZoneOffset zoneOffset);
    /// The device clock and zone again.
    static void UseDeviceClock();
    static ZoneOffset FixedOffset(std::chrono::seconds offset);

    /// 1970-01-01 00:00:00 universal time, as a local date-time.
    static DateTime StartTime();
    /// Whether Now reads universal (true, the default) or local time.
    static bool UseUtcTime();
    static void SetUseUtcTime(bool useUtc);

    /// "mm:ss", or "hh:mm:ss" from one hour on; days are not shown.
    static std::string ToTimeString(float value);
    /// "{minutes}MIN", or "{hours}HOUR" from one hour on; days are not shown.
    static std::string ToVideoTimeString(float value);
    /// "{d}D{h}H{m}M", "{h}H{m}M{s}S" or "{m}M{s}S" by the largest unit present.
    static std::string ToTimeStrings(std::int32_t value);

    static DateTime Now();
    /// The Unix time of Now: whole seconds since 1970-01-01 00:00 universal time, whichever
    /// clock Now reads.
    static std::int64_t NowTimeStamp();
    /// The Unix time of `dt`, read as Now reads (universal while UseUtcTime is set, else
    /// local, by the zone's gap and overlap rules); the fraction is cut toward zero.
    /// OverflowError for a date-time beyond any calendar.
    static std::int64_t DateTime2TimeStamp(DateTime dt);
    /// The date-time of a Unix time, as Now reads it. Throws Engine::ArgumentOutOfRangeError
    /// when the result leaves the years 1 to 9999.
    static DateTime TimeStamp2DateTime(std::int64_t timeStamp);

    static std::int32_t Year();
    static std::int32_t Month();
    static std::int32_t Day();
    static std::int32_t Hour();
    static std::int32_t Minute();
    static std::int32_t Second();
    static std::int32_t Millisecond();

    /// Whole seconds from Now to the next `hour`:00:00 (clamped to 0-23), tomorrow's when
    /// the current hour is already `hour` or later; real seconds, so a daylight-saving
    /// change on the way counts.
    static std::int64_t GetSecondsToNextHour(std::int32_t hour);
    static std::int64_t GetSecondsToNextDay() { return GetSecondsToNextHour(0); }
};
