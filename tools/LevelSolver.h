#pragma once

#include "tools/Solution.h"

#include <cstdint>

namespace Tools {

/// Searches launches that complete a level, on the real headless game (LevelRunner), one
/// launch at a time: a coarse sweep of aim angles, then a finer sweep and a few start
/// delays around the plays that potted most or came closest to an empty hole. Each play
/// replays the launches chosen so far on a fresh game, so a plan found here plays the same
/// for the autoplay. Runs on the calling thread (the game's state is process-wide).
class LevelSolver {
public:
    struct Options {
        float CoarseStepDeg = 4.0f;
        float FineStepDeg = 0.5f;
        int FineAround = 3;  ///< how many of the best coarse plays are refined
    };

    /// `launches`: the level's launch count.
    static Solution Solve(uint32_t level, int launches, const Options& options);
    static Solution Solve(uint32_t level, int launches) { return Solve(level, launches, Options{}); }
};

}  // namespace Tools
