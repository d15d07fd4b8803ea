#pragma once

#include "tools/AutoPlayer.h"
#include "tools/Launch.h"
#include "tools/LevelInfo.h"
#include "tools/PlayOutcome.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Tools {

/// Plays one level headless, on a fresh game each time: the start-up scene, the enter view,
/// the level and its play, driven by an AutoPlayer. Main thread only: the game's singletons
/// and the engine's object table are process-wide, so two runs never overlap.
class LevelRunner {
public:
    static constexpr float FrameDelta = 1.0f / 60.0f;

    /// What the plays of this process cost so far, for the check's timings.
    struct Totals {
        long Plays = 0;
        long Resumed = 0;         ///< of those, plays forked from a parked game (ParkedGames)
        long Frames = 0;          ///< frames of all plays, from their game's start
        double Seconds = 0;       ///< wall time inside plays
        double StartSeconds = 0;  ///< of that, from a fresh game to the level's first frame of play
        Totals operator-(const Totals& o) const {
            return {Plays - o.Plays, Resumed - o.Resumed, Frames - o.Frames, Seconds - o.Seconds,
                    StartSeconds - o.StartSeconds};
        }
    };
    static Totals Spent();

    /// Once per process: resources root, types, layers, and stored settings in
    /// `dataDir` (a scratch folder, so runs never touch a player's progress). False (logged)
    /// when the layer table does not load.
    static bool Prepare(const std::filesystem::path& resources, const std::filesystem::path& dataDir);

    /// Plays `plan` on `level`. Without `waitForResult` the run ends as soon as the level is
    /// complete or the plan's last turn is over; with it, when the result view shows.
    /// The level rows as the game loads them; none (with `error`) when the tables do not load.
    static std::optional<std::vector<LevelInfo>> Levels(std::string& error);

    static PlayOutcome Play(uint32_t level, const Plan& plan, bool waitForResult = false);

    /// With parking on, a play (not waiting for the result view) goes on from a game parked
    /// in a forked process at a ready ball after the same launches (ParkedGames), which
    /// plays on exactly as a fresh game would, instead of starting a fresh game; plays it
    /// cannot serve are played fresh. Off by default: only for a process that may fork
    /// (no window open); on shuts the save writer's thread down for good (saves are then
    /// written at once). Off ends the parked games.
    static void SetParking(bool on);

    /// Plays every entry in order in one game, as a player going from level to level:
    /// each to its result view, then on through the enter view. One outcome per entry.
    static std::vector<PlayOutcome> PlaySession(const std::vector<AutoPlayer::Entry>& entries);
};

}  // namespace Tools
