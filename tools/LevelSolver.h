#pragma once

#include "tools/LaunchMargin.h"
#include "tools/Solution.h"

#include <cstdint>

namespace Tools {

/// Searches launches that complete a level, on the real headless game (LevelRunner), one
/// launch at a time. For each launch: a coarse sweep of aim angles (a finer sweep and a few
/// start delays when none pots another hole); around each aim that pots, the window of aims
/// that pot as many is measured, and the centre of the widest window whose launch still pots
/// as many with the aim and release nudged (LaunchMargin::Tolerance) is kept, so a person
/// can play the plan. Each play replays the launches chosen so far on a fresh game, so a
/// plan found here plays the same for the autoplay. Runs on the calling thread (the game's
/// state is process-wide).
class LevelSolver {
public:
    struct Options {
        float CoarseStepDeg = 4.0f;
        float FineStepDeg = 0.5f;
        int FineAround = 3;            ///< how many of the best coarse plays are refined
        float WindowStepDeg = 0.5f;    ///< steps of a window's edges
        float WindowReachDeg = 6.0f;   ///< how far a window is followed each way
        LaunchMargin::Tolerance Margin;
        /// Take the first aim that pots, as it is: for finishing a plan, not for a person's hand.
        bool FirstThatPots = false;
    };

    /// `launches`: the level's launch count. `made`: launches already made, kept as they are
    /// (a player's own, say); the solver plans the rest.
    static Solution Solve(uint32_t level, int launches, const Options& options, const Plan& made = {});
    static Solution Solve(uint32_t level, int launches) { return Solve(level, launches, Options{}); }
};

}  // namespace Tools
