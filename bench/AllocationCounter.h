#pragma once

#include <cstdint>

/// Counts the bench process's heap allocations (global operator new and Bullet's own), so a
/// benchmark can prove that a warm frame allocates nothing, and measures peak heap use.
namespace AllocationCounter {
/// Allocations made since the process started.
std::uint64_t Count();
/// From now on, adds the bytes of every block allocated and takes off those freed, keeping the
/// highest sum (bytes allocated at peak).
void StartPeak();
/// Stops measuring and gives that peak.
std::int64_t StopPeak();
}  // namespace AllocationCounter
