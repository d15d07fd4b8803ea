#pragma once

#include "tools/Launch.h"
#include "tools/PlayOutcome.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <sys/types.h>
#include <vector>

namespace Tools {

/// Games of one level parked in forked processes, each stopped at the frame its ball is
/// ready for the next launch of its plan: a play whose plan begins with a parked game's
/// launches is forked from that game and only plays the rest, instead of starting a fresh
/// game and replaying them. A fork is the whole process as it was, so the play goes on bit
/// for bit as the fresh game's would (which LevelRunner's plays already rely on: a level
/// plays the same whatever ran before it in the process).
///
/// The parked games form a stack along one plan, each the parent of the next; only the top
/// one serves, over one socket, and a request below it ends the ones above. Anything that
/// goes wrong (a process that dies, a reply that does not read) ends them all, and the play
/// is left to the caller to play fresh.
class ParkedGames {
public:
    /// Run in the forked processes, on the game they keep.
    struct Hooks {
        /// A fresh game of `level` played to its first ready ball; false when it ended first.
        std::function<bool(uint32_t level)> Start;
        /// The parked game goes on with `plan` (its launches and one more) to the next ready
        /// ball; false when it ended first.
        std::function<bool(const Plan& plan)> Extend;
        /// The parked game goes on with `plan` to the end of the play.
        std::function<PlayOutcome(const Plan& plan)> Finish;
    };

    explicit ParkedGames(Hooks hooks) : m_Hooks(std::move(hooks)) {}
    ~ParkedGames() { Reset(); }
    ParkedGames(const ParkedGames&) = delete;
    ParkedGames& operator=(const ParkedGames&) = delete;

    /// `plan` played on `level` from the deepest parked game it begins with (parking the
    /// launches before its last on the way); none when it must be played fresh.
    std::optional<PlayOutcome> Play(uint32_t level, const Plan& plan);
    /// Ends every parked game.
    void Reset();

    /// Games parked (a fresh game's start or a launch more) since made.
    long Parks() const { return m_Parks; }

private:
    bool Request(std::uint8_t op, const Plan& plan, std::uint8_t& reply, std::vector<std::uint8_t>& body);
    bool StartLevel(uint32_t level);

    Hooks m_Hooks;
    int m_Socket = -1;
    pid_t m_Root = -1;
    uint32_t m_Level = 0;
    bool m_Unparkable = false;        ///< the level's fresh game never reached a ready ball
    std::vector<Plan> m_Stack;        ///< the plans of the parked games, the top last
    std::vector<Plan> m_EndsBefore;   ///< plans whose play ends before the next ready ball
    long m_Parks = 0;
};

}  // namespace Tools
