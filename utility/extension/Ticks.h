#pragma once

#include <chrono>
#include <cstdint>
#include <ratio>

namespace Orlo::Extension {

/// The one date-time model under DateTime, TimeSpan, DateClock, TimeZone and the game's
/// TimeUtil: std::chrono time points counted in ticks of 100 ns. DateTime and TimeSpan are
/// views of these (a DateTime's ticks count from 0001-01-01, the chrono clocks' from 1970).
using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
using UniversalTime = std::chrono::sys_time<Ticks>;
using LocalTime = std::chrono::local_time<Ticks>;

/// 1970-01-01 in ticks since 0001-01-01.
inline constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

}  // namespace Orlo::Extension
