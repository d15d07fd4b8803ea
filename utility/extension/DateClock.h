#pragma once

#include "utility/extension/DateTime.h"
#include "utility/extension/TimeSpan.h"

#include <functional>

namespace Orlo::Extension {

/// Where the date functions learn "now" and the local zone. The process uses the machine's
/// clock and zone unless a clock is installed; tests install a fixed one.
class DateClock {
public:
    using UtcNowFunction = std::function<DateTime()>;
    /// The local zone's offset from universal time at a universal instant.
    using OffsetFunction = std::function<TimeSpan(DateTime)>;

    DateClock(UtcNowFunction utcNow, OffsetFunction localOffset);

    /// A clock standing at `utcNow` in a zone with a fixed offset.
    static DateClock Fixed(DateTime utcNow, TimeSpan localOffset);
    static DateClock System();

    static DateClock Current();
    static void SetCurrent(const DateClock& clock);

    DateTime UtcNow() const;
    /// Local now, of local kind.
    DateTime Now() const;
    DateTime Today() const { return Now().Date(); }
    TimeSpan LocalOffset(DateTime utc) const { return m_LocalOffset(utc); }
    /// A local clock reading as universal time.
    DateTime ToUniversal(DateTime local) const;

private:
    UtcNowFunction m_UtcNow;
    OffsetFunction m_LocalOffset;
};

}  // namespace Orlo::Extension
