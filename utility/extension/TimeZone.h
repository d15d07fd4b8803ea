#pragma once

#include "utility/extension/Ticks.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Orlo::Extension {

/// A time zone: its offset from universal time at every instant, with its daylight-saving
/// rules. Named zones ("America/New_York", "Europe/Berlin") come from ICU's zone data; fixed
/// offsets and injected offset functions (tests) serve the same calls.
///
/// Local to universal is defined for every reading and never goes back as the reading goes
/// forward: a reading in a gap (the hour skipped when clocks go forward) gives the instant
/// the gap ends, and a reading in an overlap (the hour read twice when clocks go back) gives
/// the earlier of its two instants. A zone is assumed to change its offset at most once
/// within any day, and by less than a day.
class TimeZone {
public:
    /// Local minus universal time at a universal instant.
    using OffsetFunction = std::function<std::chrono::seconds(std::chrono::sys_seconds)>;

    /// A zone of ICU's data by its id; ArgumentError naming the id when there is none.
    static TimeZone FindSystemTimeZoneById(std::string_view id);
    static TimeZone Fixed(std::chrono::seconds offset);
    /// A zone whose offsets a function gives (ArgumentNullError for an empty one).
    static TimeZone Custom(std::string id, OffsetFunction offset);
    static TimeZone Utc();
    /// The machine's zone (the TZ variable, else the system's setting), read once.
    static TimeZone Device();

    const std::string& Id() const;
    std::chrono::seconds OffsetAt(std::chrono::sys_seconds universal) const;
    std::chrono::seconds OffsetAt(UniversalTime universal) const {
        return OffsetAt(std::chrono::floor<std::chrono::seconds>(universal));
    }

    LocalTime ToLocal(UniversalTime universal) const { return LocalTime{(universal + OffsetAt(universal)).time_since_epoch()}; }
    /// By the gap and overlap rules above.
    UniversalTime ToUniversal(LocalTime local) const;
    /// Whether the reading falls in a gap (never shown by the zone's clocks).
    bool IsInvalidTime(LocalTime local) const;
    /// Whether the reading falls in an overlap (shown twice).
    bool IsAmbiguousTime(LocalTime local) const;

private:
    struct Zone;
    explicit TimeZone(std::shared_ptr<const Zone> zone) : m_Zone(std::move(zone)) {}

    struct Candidates;
    Candidates Resolve(LocalTime local) const;

    std::shared_ptr<const Zone> m_Zone;
};

}  // namespace Orlo::Extension
