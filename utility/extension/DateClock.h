#pragma once

#include "utility/extension/DateTime.h"
#include "utility/extension/TimeSpan.h"
#include "utility/extension/TimeZone.h"

#include <functional>

namespace Orlo::Extension {

/// Where the date functions learn "now" and the local zone. The process uses the machine's
/// clock and zone unless a clock is installed; tests install a fixed one.
class DateClock {
public:
    using UtcNowFunction = std::function<DateTime()>;
    /// The local zone's offset from universal time at a universal instant.
    using OffsetFunction = std::function<TimeSpan(DateTime)>;

    DateClock(UtcNowFunction utcNow, TimeZone localZone);
    /// A zone given by its offsets (whole seconds of them count).
    DateClock(UtcNowFunction utcNow, OffsetFunction localOffset);

    /// A clock standing at `utcNow` in a zone with a fixed offset, or in a named zone.
    static DateClock Fixed(DateTime utcNow, TimeSpan localOffset);
    static DateClock Fixed(DateTime utcNow, TimeZone localZone);
    /// The machine's clock and zone.
    static DateClock System();

    static DateClock Current();
    static void SetCurrent(const DateClock& clock);

    DateTime UtcNow() const;
    /// Local now, of local kind.
    DateTime Now() const;
    DateTime Today() const { return Now().Date(); }
    const TimeZone& Zone() const { return m_Zone; }
    TimeSpan LocalOffset(DateTime utc) const;
    /// A universal reading as local time, of local kind.
    DateTime ToLocal(DateTime utc) const;
    /// A local clock reading as universal time, by the zone's gap and overlap rules.
    DateTime ToUniversal(DateTime local) const;

private:
    UtcNowFunction m_UtcNow;
    TimeZone m_Zone;
};

}  // namespace Orlo::Extension
