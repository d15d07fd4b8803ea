/*
 * Formats durations and converts between date-times and Unix seconds. The clock, the zone, the
 * start time and the universal-or-local switch live in one process-wide settings object that the
 * date functions read on each call. Now takes the instant from the clock and shifts it by the zone
 * in local mode only; UniversalOf is the way back, used for timestamps and for the distance to an
 * hour. The duration formatters use none of these settings and share WholeSeconds and Split.
 */
#include "game/data/TimeUtil.h"

#include "engine/core/Error.h"
#include "engine/core/Format.h"
#include "engine/core/Number.h"

#include <algorithm>
#include <cmath>
#include <string_view>

using namespace std::chrono;

namespace {

using Ticks = TimeUtil::Ticks;
using DateTime = TimeUtil::DateTime;

struct Settings {
    TimeUtil::Clock clock;
    Orlo::Extension::TimeZone zone = Orlo::Extension::TimeZone::Utc();
    DateTime start;
    bool useUtc = true;
};

sys_time<Ticks> DeviceNow() { return time_point_cast<Ticks>(system_clock::now()); }

// Leaves useUtc alone, so going back to the device clock does not change how date-times are read.
// The start time is derived from the zone and has to be set after it.
void UseDevice(Settings& s) {
    s.clock = DeviceNow;
    s.zone = Orlo::Extension::TimeZone::Device();
    s.start = s.zone.ToLocal(sys_time<Ticks>{});
}

Settings& State() {
    // Built on the first call, so the settings already hold a working clock when other static
    // initialisers ask for the time.
    static Settings settings = [] {
        Settings s;
        UseDevice(s);
        return s;
    }();
    return settings;
}

// Date-times this far from 1970 lie beyond every calendar, with room for a zone's offset.
constexpr std::int64_t FarTicks = 9'000'000'000'000'000'000;

sys_time<Ticks> UniversalOf(DateTime dt) {
    const Settings& s = State();
    const std::int64_t ticks = dt.time_since_epoch().count();
    if (ticks > FarTicks || ticks < -FarTicks)
        throw Engine::OverflowError("TimeUtil::DateTime2TimeStamp: the date-time is too far from the start time");
    // In universal mode the tick count is only relabelled from local to system time; no offset is
    // applied.
    return s.useUtc ? sys_time<Ticks>{dt.time_since_epoch()} : s.zone.ToUniversal(dt);
}

// The largest duration in milliseconds whose 100-ns count still fits in 64 bits.
constexpr double MaxMilliseconds = 922337203685477.0;

// Rounds to the millisecond first, so float noise just under a whole second does not
// drop it (a 60 that arrives as 59.99999 still reads as one minute).
std::int64_t WholeSeconds(float value, std::string_view operation) {
    if (std::isnan(value))
        throw Engine::ArgumentOutOfRangeError(std::string(operation) + ": value is not a number");
    // A duration that has run out reads as zero rather than as negative fields.
    if (value <= 0.0f) return 0;
    const double milliseconds = std::floor(static_cast<double>(value) * 1000.0 + 0.5);
    // Positive infinity also fails this comparison and throws. The test has to come before the
    // cast, because converting a double that does not fit in 64 bits is undefined.
    if (!(milliseconds <= MaxMilliseconds)) {
        throw Engine::OverflowError(std::string(operation) + ": " + Engine::Number::ToString(value) +
                                    " seconds is too long a duration");
    }
    return static_cast<std::int64_t>(milliseconds) / 1000;
}

struct Parts {
    std::int64_t days;
    std::int64_t hours;
    std::int64_t minutes;
    std::int64_t seconds;
};

// Expects a total of 0 or more, which the callers ensure. 93784 gives 1 day, 26 % 24 = 2 hours,
// 1563 % 60 = 3 minutes and 4 seconds.
Parts Split(std::int64_t total) {
    return {total / TimeUtil::SecondsForOneDay, total / TimeUtil::SecondsForOneHour % 24,
            total / TimeUtil::SecondsForOneMinute % 60, total % 60};
}

// Rounding down to the day, not toward zero, keeps the time of day positive before 1970: one hour
// before the epoch reads as 23:00 of the previous day.
hh_mm_ss<Ticks> TimeOfDay(DateTime dt) { return hh_mm_ss<Ticks>{dt - floor<days>(dt)}; }
year_month_day DateOf(DateTime dt) { return year_month_day{floor<days>(dt)}; }

}  // namespace

void TimeUtil::SetClock(Clock clock, Orlo::Extension::TimeZone zone) {
    // Checked before any setting is touched, so a refused call leaves the old clock and zone
    // working.
    if (!clock) throw Engine::ArgumentNullError("TimeUtil::SetClock: clock is missing");
    Settings& s = State();
    s.clock = std::move(clock);
    s.zone = std::move(zone);
    s.start = s.zone.ToLocal(sys_time<Ticks>{});
}

void TimeUtil::SetClock(Clock clock, ZoneOffset zoneOffset) {
    // Tested here because the zone wraps the function, and the other overload checks only the
    // clock.
    if (!zoneOffset) throw Engine::ArgumentNullError("TimeUtil::SetClock: zoneOffset is missing");
    SetClock(std::move(clock), Orlo::Extension::TimeZone::Custom("Custom", std::move(zoneOffset)));
}

void TimeUtil::UseDeviceClock() { UseDevice(State()); }

TimeUtil::ZoneOffset TimeUtil::FixedOffset(seconds offset) {
    // The instant is ignored, so the zone has no daylight-saving changes; a place two hours ahead
    // of universal time passes 7200 seconds.
    return [offset](sys_seconds) { return offset; };
}

// Shifted by the zone even while universal time is in use: with a zone two hours ahead it reads
// 02:00.
TimeUtil::DateTime TimeUtil::StartTime() { return State().start; }
bool TimeUtil::UseUtcTime() { return State().useUtc; }
void TimeUtil::SetUseUtcTime(bool useUtc) { State().useUtc = useUtc; }

std::string TimeUtil::ToTimeString(float value) {
    const Parts p = Split(WholeSeconds(value, "TimeUtil::ToTimeString"));
    // The choice looks at the hours left after whole days: 3725 seconds give "01:02:05", and 90000
    // seconds, a day and an hour, give "01:00:00".
    if (p.hours == 0) return Engine::Format("{0:D2}:{1:D2}", p.minutes, p.seconds);
    return Engine::Format("{0:D2}:{1:D2}:{2:D2}", p.hours, p.minutes, p.seconds);
}

std::string TimeUtil::ToVideoTimeString(float value) {
    const Parts p = Split(WholeSeconds(value, "TimeUtil::ToVideoTimeString"));
    // Smaller units are cut, not rounded: 59 seconds read "0MIN" and 5400 seconds "1HOUR".
    if (p.hours == 0) return Engine::Format("{0}MIN", p.minutes);
    return Engine::Format("{0}HOUR", p.hours);
}

std::string TimeUtil::ToTimeStrings(std::int32_t value) {
    // Negative values count as 0 and read "0M0S". From one day on the seconds are dropped, so
    // 93784 reads "1D2H3M".
    const Parts p = Split(std::max<std::int64_t>(value, 0));
    if (p.days >= 1) return Engine::Format("{0}D{1}H{2}M", p.days, p.hours, p.minutes);
    if (p.hours >= 1) return Engine::Format("{0}H{1}M{2}S", p.hours, p.minutes, p.seconds);
    return Engine::Format("{0}M{1}S", p.minutes, p.seconds);
}

TimeUtil::DateTime TimeUtil::Now() {
    const Settings& s = State();
    const sys_time<Ticks> utc = s.clock();
    if (s.useUtc) return DateTime{utc.time_since_epoch()};
    return s.zone.ToLocal(utc);
}

std::int64_t TimeUtil::NowTimeStamp() { return DateTime2TimeStamp(Now()); }

std::int64_t TimeUtil::DateTime2TimeStamp(DateTime dt) {
    return duration_cast<seconds>(UniversalOf(dt).time_since_epoch()).count();
}

TimeUtil::DateTime TimeUtil::TimeStamp2DateTime(std::int64_t timeStamp) {
    constexpr DateTime first{local_days{year{1} / January / 1}};
    constexpr DateTime end{local_days{year{10000} / January / 1}};
    std::int64_t ticks = 0;
    DateTime result{};
    // The multiplication to 100-ns ticks is checked first, and the distance limit then leaves room
    // for the zone's offset, so the conversion below cannot be handed a value at the edge of 64
    // bits.
    bool inside = !__builtin_mul_overflow(timeStamp, std::int64_t{10'000'000}, &ticks) && ticks <= FarTicks &&
                  ticks >= -FarTicks;
    if (inside) {
        const Settings& s = State();
        const sys_time<Ticks> universal{Ticks{ticks}};
        result = s.useUtc ? DateTime{universal.time_since_epoch()} : s.zone.ToLocal(universal);
        // Tested after the zone shift, so near the limits the zone decides. The end is exclusive:
        // in universal mode 253402300799 is the last second of 9999 and the next one throws.
        inside = result >= first && result < end;
    }
    if (!inside) {
        throw Engine::ArgumentOutOfRangeError("TimeUtil::TimeStamp2DateTime: timeStamp " + std::to_string(timeStamp) +
                                              " lies outside the years 1 to 9999");
    }
    return result;
}

// This getter and those below each take their own Now, so two calls can fall on either side of a
// midnight; fields that must match have to come from one Now.
std::int32_t TimeUtil::Year() { return static_cast<int>(DateOf(Now()).year()); }
std::int32_t TimeUtil::Month() { return static_cast<std::int32_t>(static_cast<unsigned>(DateOf(Now()).month())); }
std::int32_t TimeUtil::Day() { return static_cast<std::int32_t>(static_cast<unsigned>(DateOf(Now()).day())); }
std::int32_t TimeUtil::Hour() { return static_cast<std::int32_t>(TimeOfDay(Now()).hours().count()); }
std::int32_t TimeUtil::Minute() { return static_cast<std::int32_t>(TimeOfDay(Now()).minutes().count()); }
std::int32_t TimeUtil::Second() { return static_cast<std::int32_t>(TimeOfDay(Now()).seconds().count()); }
std::int32_t TimeUtil::Millisecond() {
    return static_cast<std::int32_t>(duration_cast<milliseconds>(TimeOfDay(Now()).subseconds()).count());
}

std::int64_t TimeUtil::GetSecondsToNextHour(std::int32_t hour) {
    hour = std::clamp(hour, 0, 23);
    const DateTime now = Now();
    DateTime target = floor<days>(now) + hours{hour};
    // At 14:20 an hour of 5 moves to tomorrow, and so does 14, even at 14:00:00 exactly. Hour 0
    // moves every time, which is what GetSecondsToNextDay relies on.
    if (TimeOfDay(now).hours().count() >= hour) target += days{1};
    // Both ends become universal before the subtraction. In local mode, 22:00 to 08:00 across a
    // one-hour spring change gives 32400 seconds, not the 36000 the wall clock suggests.
    return duration_cast<seconds>(UniversalOf(target) - UniversalOf(now)).count();
}
