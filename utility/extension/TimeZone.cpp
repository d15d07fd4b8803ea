/*
 * Maps local clock readings to universal time for ICU zones, fixed offsets and caller-supplied
 * offset functions. Each factory packs an id and a function from universal time to offset into an
 * immutable Zone held by shared pointer. The reverse direction has no direct answer, so Resolve
 * tries the offsets from around the reading and checks which of them hold. ToUniversal,
 * IsInvalidTime and IsAmbiguousTime each read their answer from its result.
 */
#include "utility/extension/TimeZone.h"

#include "engine/core/Error.h"

#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <cmath>
#include <mutex>

namespace Orlo::Extension {

using namespace std::chrono;

struct TimeZone::Zone {
    std::string id;
    OffsetFunction offset;
};

struct TimeZone::Candidates {
    UniversalTime earlier;
    UniversalTime later;  // equal to earlier but in an overlap
    bool gap = false;
};

namespace {

// An ICU zone answers one offset query at a time: its rule cache is not documented as safe
// to share between threads.
struct IcuZone {
    std::unique_ptr<icu::TimeZone> zone;
    std::mutex lock;
};

TimeZone::OffsetFunction OffsetsOf(std::unique_ptr<icu::TimeZone> zone) {
    // Copies of the returned function share this one zone and its mutex, so the lock covers them
    // all.
    auto shared = std::make_shared<IcuZone>();
    shared->zone = std::move(zone);
    return [shared](sys_seconds universal) {
        int32_t raw = 0, daylight = 0;
        UErrorCode status = U_ZERO_ERROR;
        std::lock_guard guard(shared->lock);
        // ICU counts in milliseconds; the false flag says the date is universal rather than local.
        // A failed query below counts as offset zero.
        shared->zone->getOffset(static_cast<UDate>(universal.time_since_epoch().count()) * 1000.0, false, raw,
                                daylight, status);
        if (U_FAILURE(status)) return seconds{0};
        return seconds{static_cast<std::int64_t>(std::floor((raw + daylight) / 1000.0))};
    };
}

std::string IdOf(const icu::TimeZone& zone) {
    icu::UnicodeString id;
    zone.getID(id);
    std::string text;
    id.toUTF8String(text);
    return text;
}

}  // namespace

TimeZone TimeZone::FindSystemTimeZoneById(std::string_view id) {
    std::unique_ptr<icu::TimeZone> zone(
        icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(icu::StringPiece(id.data(), static_cast<int32_t>(id.size())))));
    // ICU answers an unrecognised id with its "unknown" zone instead of null, so both are tested.
    if (!zone || *zone == icu::TimeZone::getUnknown())
        throw Engine::ArgumentError("id: '" + std::string(id) + "' is not a known time zone");
    std::string name(id);
    return TimeZone(std::make_shared<const Zone>(Zone{std::move(name), OffsetsOf(std::move(zone))}));
}

TimeZone TimeZone::Fixed(seconds offset) {
    const auto minutes = duration_cast<std::chrono::minutes>(offset).count();
    std::string id = "UTC";
    if (offset != seconds{0}) {
        // The sign is written separately, so the digits come from the absolute value: -19,800
        // seconds is -330 minutes and gives "UTC-5:30". Whole hours omit the minutes, and zero is
        // plain "UTC".
        const auto shown = minutes < 0 ? -minutes : minutes;
        id += (offset < seconds{0} ? "-" : "+") + std::to_string(shown / 60);
        if (shown % 60) id += ":" + std::to_string(shown % 60);
    }
    return Custom(std::move(id), [offset](sys_seconds) { return offset; });
}

TimeZone TimeZone::Custom(std::string id, OffsetFunction offset) {
    // Rejected here because OffsetAt calls the function without testing it.
    if (!offset) throw Engine::ArgumentNullError("offset: a time zone needs its offsets");
    return TimeZone(std::make_shared<const Zone>(Zone{std::move(id), std::move(offset)}));
}

TimeZone TimeZone::Utc() {
    static const TimeZone utc = Fixed(seconds{0});
    return utc;
}

TimeZone TimeZone::Device() {
    // Detected once, on first use; a later change of the host's zone is not picked up.
    static const TimeZone device = [] {
        std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::detectHostTimeZone());
        if (!zone || *zone == icu::TimeZone::getUnknown()) return Utc();
        std::string id = IdOf(*zone);
        return TimeZone(std::make_shared<const Zone>(Zone{std::move(id), OffsetsOf(std::move(zone))}));
    }();
    return device;
}

const std::string& TimeZone::Id() const { return m_Zone->id; }

seconds TimeZone::OffsetAt(sys_seconds universal) const { return m_Zone->offset(universal); }

TimeZone::Candidates TimeZone::Resolve(LocalTime local) const {
    // The offsets a day either side hold before and after any change near the reading.
    const sys_seconds reading{floor<seconds>(local.time_since_epoch())};
    const seconds before = OffsetAt(reading - days{1});
    const seconds after = OffsetAt(reading + days{1});
    const UniversalTime asBefore{local.time_since_epoch() - before};
    const UniversalTime asAfter{local.time_since_epoch() - after};
    const bool beforeHolds = OffsetAt(asBefore) == before;
    const bool afterHolds = OffsetAt(asAfter) == after;
    // Equal offsets give the same instant twice. If just one candidate holds, the reading lies
    // clearly on that side of the change.
    if (before == after || (beforeHolds != afterHolds)) {
        const UniversalTime only = afterHolds && !beforeHolds ? asAfter : asBefore;
        return {only, only, false};
    }
    // Both hold, so the clock was set back. Going from +2 to +1 at 01:00 UTC, local 02:30 is both
    // 00:30 and 01:30 UTC.
    if (beforeHolds) return {std::min(asBefore, asAfter), std::max(asBefore, asAfter), false};
    // A gap: the change lies between the two readings; find its first second.
    sys_seconds low = floor<seconds>(std::min(asBefore, asAfter));
    sys_seconds high = ceil<seconds>(std::max(asBefore, asAfter));
    // Bisection keeps low at the old offset and high past the change. Going from +1 to +2 at 01:00
    // UTC, local 02:30 gives 00:30 and 01:30 UTC, and high closes in on 01:00.
    while (high - low > seconds{1}) {
        const sys_seconds middle = low + (high - low) / 2;
        (OffsetAt(middle) == before ? low : high) = middle;
    }
    const UniversalTime end{high};
    return {end, end, true};
}

// An ambiguous reading takes its first occurrence; one inside a gap becomes the instant of the
// change.
UniversalTime TimeZone::ToUniversal(LocalTime local) const { return Resolve(local).earlier; }

bool TimeZone::IsInvalidTime(LocalTime local) const { return Resolve(local).gap; }

bool TimeZone::IsAmbiguousTime(LocalTime local) const {
    const Candidates found = Resolve(local);
    // A gap returns the same instant twice, so it does not count as ambiguous.
    return found.earlier != found.later;
}

}  // namespace Orlo::Extension
