#include "utility/extension/DateClock.h"

#include "engine/core/Error.h"

#include <chrono>
#include <ctime>
#include <mutex>

namespace Orlo::Extension {

namespace {
// 1970-01-01 in ticks since 0001-01-01.
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

std::mutex& ClockLock() {
    static std::mutex lock;
    return lock;
}
DateClock& Installed() {
    static DateClock clock = DateClock::System();
    return clock;
}
}  // namespace

DateClock::DateClock(UtcNowFunction utcNow, OffsetFunction localOffset)
    : m_UtcNow(std::move(utcNow)), m_LocalOffset(std::move(localOffset)) {
    if (!m_UtcNow || !m_LocalOffset) throw Engine::ArgumentNullError("A clock needs both a time and a zone");
}

DateClock DateClock::Fixed(DateTime utcNow, TimeSpan localOffset) {
    utcNow = DateTime::SpecifyKind(utcNow, DateTimeKind::Utc);
    return DateClock([utcNow] { return utcNow; }, [localOffset](DateTime) { return localOffset; });
}

DateClock DateClock::System() {
    auto now = [] {
        auto since = std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>>(
            std::chrono::system_clock::now().time_since_epoch());
        return DateTime(kUnixEpochTicks + since.count(), DateTimeKind::Utc);
    };
    auto offset = [](DateTime utc) {
        std::time_t seconds = static_cast<std::time_t>((utc.Ticks() - kUnixEpochTicks) / TimeSpan::TicksPerSecond);
        std::tm local{};
        if (localtime_r(&seconds, &local) == nullptr) return TimeSpan();
        return TimeSpan(static_cast<int64_t>(local.tm_gmtoff) * TimeSpan::TicksPerSecond);
    };
    return DateClock(now, offset);
}

DateClock DateClock::Current() {
    std::lock_guard guard(ClockLock());
    return Installed();
}

void DateClock::SetCurrent(const DateClock& clock) {
    std::lock_guard guard(ClockLock());
    Installed() = clock;
}

DateTime DateClock::UtcNow() const { return DateTime::SpecifyKind(m_UtcNow(), DateTimeKind::Utc); }

DateTime DateClock::Now() const {
    DateTime utc = UtcNow();
    return DateTime::SpecifyKind(utc + m_LocalOffset(utc), DateTimeKind::Local);
}

DateTime DateClock::ToUniversal(DateTime local) const {
    // The offset belongs to the universal instant, which is not known yet: guess it from
    // the reading itself, then correct once (enough across a daylight-saving change).
    DateTime guess = local - m_LocalOffset(local);
    return DateTime::SpecifyKind(local - m_LocalOffset(guess), DateTimeKind::Utc);
}

}  // namespace Orlo::Extension
