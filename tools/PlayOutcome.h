#pragma once

#include <cstdint>
#include <string>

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
    int Holes = 0;
    int Potted = 0;
    float NearMiss = 1e9f;     ///< closest a ball came to an empty hole, world units
    long Frames = 0;
    std::string Error;         ///< why the play could not run, empty when it ran
};

}  // namespace Tools
