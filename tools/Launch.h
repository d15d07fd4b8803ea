#pragma once

#include <vector>

namespace Tools {

/// One launch of a plan: the aim, as an angle on the table, and how long to wait first.
struct Launch {
    /// Degrees from world +X toward world +Z, seen from the launcher ball.
    float AngleDeg = 90.0f;
    /// Frames to wait once the ball is ready, before the press (moving blocks make timing matter).
    int DelayFrames = 0;
};

using Plan = std::vector<Launch>;

}  // namespace Tools
