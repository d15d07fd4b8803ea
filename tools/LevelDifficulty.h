#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Tools {

/// How hard a level is to start, measured over first launches on the headless game: a sweep
/// of aims, each released at once and, where a block moves, later too. Two figures: the share
/// of those launches that pot at least one hole, and the widest window of neighbouring aims
/// (same release) that all pot. A level is harder the fewer aims pot and the narrower the
/// window a person must hit.
class LevelDifficulty {
public:
    struct Options {
        float FromDeg = 15.0f;
        float ToDeg = 165.0f;
        float StepDeg = 1.0f;
        /// Releases after the ball is ready, in frames, tried besides at once where a block moves.
        std::vector<int> LaterReleases{30, 60};
    };

    struct Figures {
        int Aims = 0;         ///< aims of the sweep
        int Releases = 1;     ///< releases per aim (1 where no block moves)
        int Potting = 0;      ///< launches (aim and release) that pot at least one hole
        float WidestDeg = 0;  ///< the widest window: each aim stands for its step of the sweep
        bool BlocksMove = false;
        std::string Error;    ///< why the level could not be played, empty when it was
        int Tries() const { return Aims * Releases; }
        double PotShare() const { return Tries() ? static_cast<double>(Potting) / Tries() : 0.0; }
    };

    static Figures Measure(uint32_t level, const Options& options);
    static Figures Measure(uint32_t level) { return Measure(level, Options{}); }

    /// Spearman's rank correlation of `x` and `y` (tied values share their mean rank); 0 when
    /// fewer than two pairs or either side is constant.
    static double Spearman(const std::vector<double>& x, const std::vector<double>& y);
};

}  // namespace Tools
