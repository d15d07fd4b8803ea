/*
 * Gives date code its current time and local zone through one clock shared by the process, created
 * on first use from the system clock and the device zone. A clock pairs a function for universal
 * now with a zone, and an offset function is wrapped as a custom zone so that conversions take one
 * path. Callers get a copy under the lock, so a later SetCurrent does not alter a clock already in
 * hand.
 */
#include "utility/extension/DateClock.h"

#include "engine/core/Error.h"

#include <chrono>
#include <mutex>

namespace Orlo::Extension {

namespace {
std::mutex& ClockLock() {
    static std::mutex lock;
    return lock;
}
DateClock& Installed() {
    static DateClock clock = DateClock::System();
    return clock;
}

TimeZone ZoneOf(DateClock::OffsetFunction localOffset) {
    // Checked before wrapping, since the lambda around an empty function would itself count as
    // set.
    if (!localOffset) throw Engine::ArgumentNullError("A clock needs both a time and a zone");
    return TimeZone::Custom("Custom", [localOffset = std::move(localOffset)](std::chrono::sys_seconds at) {
        const TimeSpan offset = localOffset(DateTime::FromUniversal(UniversalTime{at}));
        // The cast cuts toward zero, so an offset of 90.5 seconds counts as 90.
        return std::chrono::duration_cast<std::chrono::seconds>(offset.ToDuration());
    });
}
}  // namespace

DateClock::DateClock(UtcNowFunction utcNow, TimeZone localZone) : m_UtcNow(std::move(utcNow)), m_Zone(std::move(localZone)) {
    if (!m_UtcNow) throw Engine::ArgumentNullError("A clock needs both a time and a zone");
}

DateClock::DateClock(UtcNowFunction utcNow, OffsetFunction localOffset)
    : DateClock(std::move(utcNow), ZoneOf(std::move(localOffset))) {}

DateClock DateClock::Fixed(DateTime utcNow, TimeSpan localOffset) {
    return Fixed(utcNow, TimeZone::Fixed(std::chrono::duration_cast<std::chrono::seconds>(localOffset.ToDuration())));
}

DateClock DateClock::Fixed(DateTime utcNow, TimeZone localZone) {
    // Changes the kind and leaves the ticks alone, so even a local reading is taken as universal.
    utcNow = DateTime::SpecifyKind(utcNow, DateTimeKind::Utc);
    return DateClock([utcNow] { return utcNow; }, std::move(localZone));
}

DateClock DateClock::System() {
    auto now = [] {
        // The cast brings the system clock's own resolution to the Ticks unit.
        return DateTime::FromUniversal(std::chrono::time_point_cast<Ticks>(std::chrono::system_clock::now()));
    };
    return DateClock(now, TimeZone::Device());
}

DateClock DateClock::Current() {
    std::lock_guard guard(ClockLock());
    // The copy is made before the guard releases the lock.
    return Installed();
}

void DateClock::SetCurrent(const DateClock& clock) {
    std::lock_guard guard(ClockLock());
    Installed() = clock;
}

DateTime DateClock::UtcNow() const { return DateTime::SpecifyKind(m_UtcNow(), DateTimeKind::Utc); }

TimeSpan DateClock::LocalOffset(DateTime utc) const { return TimeSpan(m_Zone.OffsetAt(utc.AsUniversal())); }

DateTime DateClock::ToLocal(DateTime utc) const {
    return DateTime::FromLocal(m_Zone.ToLocal(utc.AsUniversal()), DateTimeKind::Local);
}

DateTime DateClock::Now() const { return ToLocal(UtcNow()); }

DateTime DateClock::ToUniversal(DateTime local) const {
    return DateTime::FromUniversal(m_Zone.ToUniversal(local.AsLocal()));
}

}  // namespace Orlo::Extension
