/*
 * Folds the captured output of several worker processes into one report and one failure count. A
 * printed line is filed under the level it names if that run was given the level, otherwise in a
 * list placed after the levels. Once a run's lines are read, its levels without an outcome get an
 * error line of their own. The count is taken last, over the merged levels, on top of the workers
 * whose failure no level shows.
 */
#include "tools/LevelCheckWorkers.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>

namespace Tools {

namespace {

std::string List(const std::vector<uint32_t>& ids) {
    std::string s;
    for (uint32_t id : ids) s += (s.empty() ? "" : ", ") + std::to_string(id);
    return s;
}

std::string HowItEnded(const WorkerProcesses::Result& r) {
    if (r.Signal > 0) return fmt::format("died by signal {}", r.Signal);
    if (r.ExitCode < 0) return "did not start or did not finish";
    return fmt::format("exited with code {}", r.ExitCode);
}

}  // namespace

LevelCheckWorkers::Summary LevelCheckWorkers::Aggregate(const std::vector<Run>& runs, const std::string& program) {
    struct LevelLines {
        std::vector<std::string> Lines;
        bool Outcome = false;  // its "ok" or "error" line came
        bool Error = false;
    };
    std::map<uint32_t, LevelLines> levels;
    std::vector<std::string> other;  // lines naming no level of theirs, kept after the levels
    Summary summary;
    for (const Run& run : runs) {
        const std::set<uint32_t> given(run.Levels.begin(), run.Levels.end());
        // Makes an entry for each given level, so one whose worker printed nothing still reaches
        // the count at the end.
        for (uint32_t id : run.Levels) levels[id];
        std::istringstream in(run.Result.Output);
        bool anyError = false;
        for (std::string line; std::getline(in, line);) {
            uint32_t id = 0;
            char kind[8] = {};
            // The width 7 leaves room in `kind` for the terminating zero. "level 7: ok" reads 2
            // fields.
            const int read = std::sscanf(line.c_str(), "level %u: %7[a-z]", &id, kind);
            if (read < 1 || !given.count(id)) {
                other.push_back(line);
                continue;
            }
            LevelLines& l = levels[id];
            l.Lines.push_back(line);
            const std::string k = read == 2 ? kind : "";
            if (k == "ok" || k == "error") l.Outcome = true;
            if (k == "error") l.Error = anyError = true;
        }
        std::vector<uint32_t> missing;
        for (uint32_t id : run.Levels)
            if (!levels[id].Outcome) missing.push_back(id);
        const bool ended = run.Result.ExitCode == 0 || (run.Result.ExitCode == 1 && anyError);
        if (!ended || !missing.empty()) {
            other.push_back(fmt::format("error: the check worker for level(s) {} {} ({})", List(run.Levels),
                                        HowItEnded(run.Result), program));
            // Counts the worker itself only if no level carries its failure: given 3 and 4, a
            // worker that prints "level 3: ok" and dies adds 1 through level 4, not 2.
            if (!ended && missing.empty() && !anyError) ++summary.Failed;
        }
        for (uint32_t id : missing)
            levels[id].Lines.push_back(fmt::format("level {}: error: its check worker printed no result for it", id));
    }
    for (auto& [id, l] : levels) {
        summary.Failed += l.Error || !l.Outcome;
        for (std::string& line : l.Lines) summary.Lines.push_back(std::move(line));
    }
    for (std::string& line : other) summary.Lines.push_back(std::move(line));
    return summary;
}

}  // namespace Tools
