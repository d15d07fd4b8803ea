#pragma once

#include <cstdint>

/// Counts the bench process's heap allocations (global operator new), so a benchmark can
/// prove that a warm frame allocates nothing.
namespace AllocationCounter {
std::uint64_t Count();
}
