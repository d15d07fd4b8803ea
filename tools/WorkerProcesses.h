#pragma once

#include <string>
#include <vector>

namespace Tools {

/// Runs copies of a program side by side and collects what each prints. Separate processes
/// because the game's state is process-wide: two plays in one process would share it.
class WorkerProcesses {
public:
    struct Result {
        std::string Output;  ///< standard output
        int ExitCode = -1;   ///< -1 when it could not start or did not exit normally
        int Signal = 0;      ///< the signal that ended it, 0 when none did
    };

    /// Starts `program` once per argument list (no shell), waits for all, in order of the lists.
    static std::vector<Result> Run(const std::string& program, const std::vector<std::vector<std::string>>& argLists);
};

}  // namespace Tools
