#pragma once

#include "tools/Launch.h"
#include "tools/PlayOutcome.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Tools {

/// Whether a plan survives a person's hand: each launch alone is played again with its aim
/// and its release nudged, and every such play must still complete the level within the
/// launches that earn the plan's stars: with the rest of the plan as planned,
/// or, when that falls short, with the rest planned anew from the table the nudge left, as a
/// person would aim the next launch at what they see.
class LaunchMargin {
public:
    /// How far a person's launch may stray: the aim by `AimDeg` either way, the release by
    /// `Frames` early or late (never before the ball is ready).
    struct Tolerance {
        float AimDeg = 0.5f;
        int Frames = 3;
    };

    /// The first nudged play that fell short, when one did.
    struct Verdict {
        bool Playable = true;
        int Plays = 0;
        std::size_t LaunchIndex = 0;  ///< the launch nudged in the failing play
        Launch Nudged;                ///< what it was nudged to
        PlayOutcome Outcome;          ///< how the failing play ended
        int Replanned = 0;            ///< nudges that needed the rest planned anew
    };

    /// Plans the rest after `made` within `launches` in all; true when that completes the level.
    using Replan = std::function<bool(const Plan& made, int launches)>;

    /// The nudges of launch `index`: the eight neighbours of the plan's launch on the grid
    /// of aim {-AimDeg, 0, +AimDeg} by release {-Frames, 0, +Frames}, duplicates dropped.
    static std::vector<Launch> Nudges(const Launch& launch, const Tolerance& tolerance);

    /// Plays every nudge of every launch of `plan` on `level`; stops at the first that falls
    /// short. `budget`: the most launches a play may use and still earn the plan's stars (at
    /// least the plan's own). `replan` may be empty: the rest is then always kept.
    static Verdict Check(uint32_t level, const Plan& plan, int budget, const Tolerance& tolerance,
                         const Replan& replan = {});

    /// One line on a failing verdict, e.g. "launch 2 at 78.5° +3f: 2 of 3 holes".
    static std::string Describe(const Plan& plan, const Verdict& verdict);
};

}  // namespace Tools
