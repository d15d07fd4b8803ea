#pragma once

#include <cstddef>

namespace Engine {

/// Recycles the memory of finished routine frames, so that starting a routine in play (a
/// flash on every rebound, a wait per launch) does not reach the heap once warm. Frames are
/// kept per size class of 64 bytes up to 4 KiB, per thread; larger frames use the heap.
/// Sanitizer builds use the heap for every frame, so a use after free is still caught.
namespace RoutineFrames {
void* Allocate(std::size_t size);
void Free(void* frame, std::size_t size) noexcept;
/// Frames held for reuse by this thread (for tests).
std::size_t Pooled();
/// False in sanitizer builds, where every frame comes from the heap.
bool Enabled();
}  // namespace RoutineFrames

}  // namespace Engine
