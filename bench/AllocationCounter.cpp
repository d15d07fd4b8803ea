/*
 * Replaces the global operator new and delete, and hooks Bullet's allocator, so that blocks from
 * both leave through Counted and come back through Release. Counted raises a running total; while
 * measuring is on, both also move a live byte sum through Track, which remembers the highest
 * value. StartPeak and StopPeak bracket such a measurement, while the total runs on regardless.
 * The shared state is atomic because allocations may come from several threads.
 */
#include "bench/AllocationCounter.h"

#include <LinearMath/btAlignedAllocator.h>

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::uint64_t> g_Allocations{0};
std::atomic<bool> g_Measuring{false};
// Signed, because a block made before StartPeak and freed during the measurement is subtracted
// without having been added.
std::atomic<std::int64_t> g_Live{0};
std::atomic<std::int64_t> g_Peak{0};

// Asks malloc for the block's real size, so no size has to be stored beside it; the figure can
// exceed the bytes requested.
void Track(void* p, std::int64_t sign) {
    if (!p || !g_Measuring.load(std::memory_order_relaxed)) return;
    const std::int64_t bytes = sign * static_cast<std::int64_t>(malloc_usable_size(p));
    const std::int64_t now = g_Live.fetch_add(bytes, std::memory_order_relaxed) + bytes;
    std::int64_t peak = g_Peak.load(std::memory_order_relaxed);
    // A failed exchange reloads `peak`. With peak 100 and now 120, another thread storing 130
    // first makes the exchange fail, and the loop ends with 130 kept.
    while (now > peak && !g_Peak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
    }
}

void* Counted(void* p) {
    g_Allocations.fetch_add(1, std::memory_order_relaxed);
    Track(p, 1);
    return p;
}

void Release(void* p) noexcept {
    // Must come before the free, since the size is read from the living block.
    Track(p, -1);
    std::free(p);
}

void* Allocate(std::size_t size) {
    // A request for zero bytes still has to give a non-null pointer, so it asks for one byte.
    if (void* p = std::malloc(size ? size : 1)) return Counted(p);
    throw std::bad_alloc();
}

// Rounds the size up first: 100 bytes at alignment 64 become (100 + 63) / 64 * 64 = 128.
void* AllocateAligned(std::size_t size, std::align_val_t align) {
    const auto a = static_cast<std::size_t>(align);
    // aligned_alloc wants a size that is a multiple of the alignment.
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return Counted(p);
    throw std::bad_alloc();
}

// Bullet allocates through its own hooks, not operator new; count those too.
void* BulletAllocate(std::size_t size) { return Counted(std::malloc(size)); }
void BulletFree(void* p) { Release(p); }
// Exists for its initializer, which installs the hooks during static initialization.
const bool g_BulletHooked = [] {
    btAlignedAllocSetCustom(BulletAllocate, BulletFree);
    return true;
}();

}  // namespace

std::uint64_t AllocationCounter::Count() { return g_Allocations.load(std::memory_order_relaxed); }

void AllocationCounter::StartPeak() {
    g_Live = 0;
    g_Peak = 0;
    g_Measuring = true;
}

std::int64_t AllocationCounter::StopPeak() {
    g_Measuring = false;
    return g_Peak.load();
}

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
// The nothrow forms hand a failed malloc back as null, which Track ignores.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Counted(std::malloc(size ? size : 1)); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Counted(std::malloc(size ? size : 1)); }
void* operator new(std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }
// Memory from aligned_alloc is given back with plain free, so the aligned forms share Release.
void operator delete(void* p, std::align_val_t) noexcept { Release(p); }
void operator delete[](void* p, std::align_val_t) noexcept { Release(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { Release(p); }
