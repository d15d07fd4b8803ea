/*
 * Keeps freed frames in per-thread lists by size class and hands them out again. Allocate pops
 * from the list of a class and Free pushes to it, so both must be given the same size. A frame
 * freed on another thread joins that thread's lists.
 */
#include "engine/core/RoutineFrames.h"

#include <array>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define TUMBLEPOT_FRAME_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TUMBLEPOT_FRAME_POOL 0
#endif
#endif
#ifndef TUMBLEPOT_FRAME_POOL
#define TUMBLEPOT_FRAME_POOL 1
#endif

namespace Engine::RoutineFrames {
namespace {

constexpr std::size_t ClassSize = 64;
// 4096 bytes fall in class 63, the last one pooled; 4097 give 64 and go to the heap.
constexpr std::size_t Classes = 64;  // up to 4 KiB

struct Pool {
    std::array<std::vector<void*>, Classes> Free;
    std::size_t Count = 0;
    ~Pool() {
        for (auto& list : Free)
            for (void* p : list) ::operator delete(p);
    }
};

Pool& ThreadPool() {
    thread_local Pool pool;
    return pool;
}

// Class 0 holds frames of 1..64 bytes, class k of (64k, 64(k+1)].
std::size_t ClassOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / ClassSize; }

}  // namespace

void* Allocate(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (!TUMBLEPOT_FRAME_POOL || c >= Classes) return ::operator new(size);
    Pool& pool = ThreadPool();
    if (auto& list = pool.Free[c]; !list.empty()) {
        void* p = list.back();
        list.pop_back();
        --pool.Count;
        return p;
    }
    // Rounded up to the class, so a 65-byte frame gets 128 bytes and can later serve any size of
    // class 1.
    return ::operator new((c + 1) * ClassSize);
}

void Free(void* frame, std::size_t size) noexcept {
    if (!frame) return;
    const std::size_t c = ClassOf(size);
    if (!TUMBLEPOT_FRAME_POOL || c >= Classes) {
        ::operator delete(frame);
        return;
    }
    Pool& pool = ThreadPool();
    // Growing the list can throw, but Free is noexcept; the frame then goes back to the heap.
    try {
        pool.Free[c].push_back(frame);
        ++pool.Count;
    } catch (const std::bad_alloc&) {
        ::operator delete(frame);
    }
}

std::size_t Pooled() { return ThreadPool().Count; }
bool Enabled() { return TUMBLEPOT_FRAME_POOL != 0; }

}  // namespace Engine::RoutineFrames
