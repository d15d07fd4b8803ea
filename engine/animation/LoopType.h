#pragma once

namespace Engine {

/// How a looping tween starts its next play: from the start again, or back the way it came.
enum class LoopType { Restart, Yoyo };

}  // namespace Engine
