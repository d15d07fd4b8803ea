#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <vector>

namespace Tools {

/// `tumblepot check`: lints the tables and templates under a resources folder, then solves
/// every level (or the chosen ones) on the headless game and verifies its star thresholds.
class LevelCheck {
public:
    struct Options {
        std::filesystem::path Resources;
        std::filesystem::path ScratchDir;  ///< stored settings of the solver's plays
        std::vector<uint32_t> Levels;      ///< empty: every level of the table
        bool LintOnly = false;
        bool Verbose = false;
        /// One more line per level: where its check's time went (solve, result view, margin,
        /// 2 stars), with the plays and frames of each and the share spent starting games.
        bool Timings = false;
        /// Levels are solved in this many processes side by side (the game's state is
        /// process-wide); 1 solves them here.
        int Jobs = 2;
        /// This program, for the worker processes.
        std::filesystem::path Executable;
        /// A worker: solve the chosen levels, print their lines only, no lint, no summary.
        bool Worker = false;
        /// Instead of solving: how hard each level's first launch is (LevelDifficulty), and
        /// whether difficulty rises with the level number over the whole table.
        bool Difficulty = false;
        /// When set, the solutions found (and the stars they show) are written there, as
        /// a SolutionFile; the levels are then solved in this process.
        std::filesystem::path WriteSolutions;
    };

    /// Prints one line per finding and a summary to `out`; 0 when everything holds, 1 otherwise.
    static int Run(const Options& options, std::ostream& out);

    /// The least rank correlation of level number and 1 - pot share a whole table must show.
    static constexpr double RisingDifficulty = 0.5;
};

}  // namespace Tools
