#pragma once

#include "engine/core/Vec3.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Tools {

/// What one headless play of a level came to.
struct PlayOutcome {
    uint32_t Level = 0;
    bool Started = false;      ///< the level was built and play began
    bool Complete = false;     ///< every hole holds a ball
    bool ResultShown = false;  ///< the result view opened (only when waited for)
    int Stars = 0;             ///< stars of the result view (0 unless shown and complete)
    int LaunchesUsed = 0;      ///< launches made by the plan
    int LaunchesLeft = 0;      ///< launches never prepared at the end
    int GameLaunchesLeft = -1; ///< launches left as the game's launcher counts them (-1 before play)
    bool BlocksMove = false;   ///< a block of the level moves (sinks, shuttles or swings)
    int Holes = 0;
    int Potted = 0;
    float NearMiss = 1e9f;     ///< closest a ball came to an empty hole, world units
    long Frames = 0;
    /// Where the balls on the table were at the last frame of play, in the table's order.
    std::vector<Engine::Vec3> BallPositions;
    /// A digest of every ball's position at every frame of play: equal digests, equal plays.
    std::uint64_t PlayDigest = 14695981039346656037ull;
    std::string Error;         ///< why the play could not run, empty when it ran
};

}  // namespace Tools
