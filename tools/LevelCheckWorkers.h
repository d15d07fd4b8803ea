#pragma once

#include "tools/WorkerProcesses.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Tools {

/// Gathers what the check's worker processes report, level by level. A level counts as
/// checked only when its worker printed its outcome line; a worker that fails or dies
/// without saying why fails the check by name, so a lost worker never reads as success.
class LevelCheckWorkers {
public:
    struct Run {
        std::vector<uint32_t> Levels;  ///< the levels this worker was given
        WorkerProcesses::Result Result;
    };
    struct Summary {
        std::vector<std::string> Lines;  ///< in level order; problems of a worker after its levels
        int Failed = 0;                  ///< levels that failed or went unreported, plus failed workers
    };

    static Summary Aggregate(const std::vector<Run>& runs, const std::string& program);
};

}  // namespace Tools
