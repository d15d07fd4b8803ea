#pragma once

#include "utility/extension/DateTime.h"
#include "utility/extension/TimeSpan.h"

namespace Orlo::Extension {

/// A clock reading together with its offset from universal time.
class DateTimeOffset {
public:
    constexpr DateTimeOffset() = default;
    DateTimeOffset(DateTime clockTime, TimeSpan offset)
        : m_ClockTime(DateTime::SpecifyKind(clockTime, DateTimeKind::Unspecified)), m_Offset(offset) {}

    /// The clock reading, of unspecified kind.
    DateTime ClockTime() const { return m_ClockTime; }
    TimeSpan Offset() const { return m_Offset; }
    DateTime UtcDateTime() const { return DateTime::SpecifyKind(m_ClockTime - m_Offset, DateTimeKind::Utc); }
    /// The same instant read on a clock at `offset`.
    DateTimeOffset ToOffset(TimeSpan offset) const { return DateTimeOffset(UtcDateTime() + offset, offset); }

    /// Equal instants, whatever the offsets.
    friend bool operator==(const DateTimeOffset& a, const DateTimeOffset& b) {
        return a.UtcDateTime() == b.UtcDateTime();
    }

private:
    DateTime m_ClockTime;
    TimeSpan m_Offset;
};

}  // namespace Orlo::Extension
