#pragma once

#include "tools/Launch.h"
#include "tools/LevelInfo.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Tools {

/// Whether the star counts a level's thresholds promise are reached by play. 3 stars come
/// from the solver's plan; 2 stars need a completion that leaves fewer launches than the
/// 3-star threshold and at least the 2-star one: a person who missed first. That play is a
/// missed launch (one that pots nothing) made as often as needed, then the plan as planned
/// or, when the table the misses left differs (moving blocks), the rest planned anew.
class StarPromise {
public:
    /// The stars a completion with `left` launches left earns by `thresholds` (3 stars | 2
    /// stars), worked out from the table rather than by the result view, so a wrong view is caught.
    static int Stars(const std::vector<int32_t>& thresholds, int left);

    struct Verdict {
        bool Promised = false;  ///< the thresholds give 2 stars to some completion
        bool Kept = true;
        int Missed = 0;         ///< missed launches before the play that earned 2 stars
        int Left = -1;          ///< the launches it left
        int Plays = 0;
        std::string Problem;    ///< why 2 stars are not reached, empty when they are
    };

    /// `plan` completes `level` leaving `level.LauncherCnt - plan.size()` launches.
    static Verdict CheckTwoStars(const LevelInfo& level, const Plan& plan);
};

}  // namespace Tools
