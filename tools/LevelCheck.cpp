#include "tools/LevelCheck.h"

#include "tools/LaunchMargin.h"
#include "tools/LevelCheckWorkers.h"
#include "tools/LevelLint.h"
#include "tools/LevelRunner.h"
#include "tools/LevelSolver.h"
#include "tools/SolutionFile.h"
#include "tools/WorkerProcesses.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <ostream>

namespace Tools {

namespace {

std::string Describe(const Plan& plan) {
    std::string s;
    for (const Launch& l : plan) {
        if (!s.empty()) s += ", ";
        s += fmt::format("{:.1f}°", l.AngleDeg);
        if (l.DelayFrames) s += fmt::format("+{}f", l.DelayFrames);
    }
    return s;
}

/// The stars a completion with `left` launches left earns by the level's thresholds, worked
/// out here from the table rather than by the result view, so a wrong view is caught.
int StarsByThresholds(const std::vector<int32_t>& thresholds, int left) {
    // A threshold the row leaves out is met by any completion.
    const int three = !thresholds.empty() ? thresholds[0] : 0;
    const int two = thresholds.size() > 1 ? thresholds[1] : 0;
    return left >= three ? 3 : left >= two ? 2 : 1;
}

/// Solves each level and verifies its thresholds; one line per level (and per warning).
/// Returns the number of levels that failed.
int SolveLevels(const std::vector<LevelInfo>& levels, std::ostream& out, std::vector<SolutionFile::Row>& solved) {
    int failed = 0;
    for (const LevelInfo& level : levels) {
        if (!level.Fault.empty()) {
            ++failed;
            out << fmt::format("level {}: error: cannot be played: {}\n", level.Id, level.Fault);
            out.flush();
            continue;
        }
        const Solution s = LevelSolver::Solve(level.Id, level.LauncherCnt);
        if (!s.Solved) {
            ++failed;
            out << fmt::format("level {}: error: not solved with {} launches ({} of {} holes at best, {} plays, {:.1f} s){}{}\n",
                               level.Id, level.LauncherCnt, s.Last.Potted, s.Last.Holes, s.Runs, s.Seconds,
                               s.Error.empty() ? "" : ": ", s.Error);
            out.flush();
            continue;
        }
        const int used = static_cast<int>(s.Launches.size());
        const int left = level.LauncherCnt - used;
        // The plan once more, to the result view: the stars the player would see.
        const PlayOutcome shown = LevelRunner::Play(level.Id, s.Launches, true);
        const int expected = StarsByThresholds(level.Stars, shown.GameLaunchesLeft);
        std::string problem;
        if (!shown.ResultShown || !shown.Complete)
            problem = "the solution does not complete the level when played to the result view";
        else if (shown.GameLaunchesLeft != left)
            problem = fmt::format("the game counts {} launches left, the plan leaves {}", shown.GameLaunchesLeft, left);
        else if (shown.Stars != expected)
            problem = fmt::format("the result view shows {} stars, the thresholds give {} for {} left", shown.Stars,
                                  expected, left);
        else if (!level.Stars.empty() && level.Stars[0] > left)
            problem = fmt::format("3 stars need {} launches left, the solver's best leaves {}", level.Stars[0], left);
        LaunchMargin::Verdict margin;
        if (problem.empty()) {
            auto replan = [&](const Plan& made, int launches) {
                LevelSolver::Options finishing;
                finishing.FirstThatPots = true;
                return LevelSolver::Solve(level.Id, launches, finishing, made).Solved;
            };
            // A nudged play may use more launches than the plan while it earns as many stars.
            int budget = used;
            while (budget < level.LauncherCnt &&
                   StarsByThresholds(level.Stars, level.LauncherCnt - budget - 1) >= expected)
                ++budget;
            margin = LaunchMargin::Check(level.Id, s.Launches, budget, LaunchMargin::Tolerance{}, replan);
            if (!margin.Playable) problem = "not playable: " + LaunchMargin::Describe(s.Launches, margin);
        }
        if (!problem.empty()) ++failed;
        else solved.push_back({level.Id, s.Launches, shown.Stars});
        out << fmt::format("level {}: {} in {} of {} launches, {} left, {} stars ({} plays, {} nudged, {} replanned, {:.1f} s): {}{}{}\n",
                           level.Id, problem.empty() ? "ok" : "error", used, level.LauncherCnt, left, shown.Stars, s.Runs,
                           margin.Plays, margin.Replanned, s.Seconds, Describe(s.Launches), problem.empty() ? "" : "; ", problem);
        if (!level.Stars.empty() && level.Stars[0] < left)
            out << fmt::format("level {}: warning: 3 stars at {} left, the solver leaves {}\n", level.Id, level.Stars[0], left);
        out.flush();
    }
    return failed;
}

/// The same over worker processes, each taking every n-th level; lines come back in level order.
int SolveInWorkers(const LevelCheck::Options& options, const std::vector<LevelInfo>& levels, std::ostream& out) {
    const std::size_t jobs = std::min<std::size_t>(static_cast<std::size_t>(options.Jobs), levels.size());
    std::vector<std::vector<std::string>> argLists(jobs);
    for (auto& args : argLists) {
        args = {"check", "--worker", "--jobs", "1", "--resources", options.Resources.string()};
        if (options.Verbose) args.push_back("--verbose");
    }
    for (std::size_t i = 0; i < levels.size(); ++i) {
        argLists[i % jobs].push_back("--level");
        argLists[i % jobs].push_back(std::to_string(levels[i].Id));
    }
    const auto results = WorkerProcesses::Run(options.Executable.string(), argLists);
    std::vector<LevelCheckWorkers::Run> runs(results.size());
    for (std::size_t w = 0; w < results.size(); ++w) {
        runs[w].Result = results[w];
        for (std::size_t i = w; i < levels.size(); i += jobs) runs[w].Levels.push_back(levels[i].Id);
    }
    const LevelCheckWorkers::Summary summary = LevelCheckWorkers::Aggregate(runs, options.Executable.string());
    for (const std::string& line : summary.Lines) out << line << '\n';
    return summary.Failed;
}

}  // namespace

int LevelCheck::Run(const Options& options, std::ostream& out) {
    const auto started = std::chrono::steady_clock::now();
    int errors = 0, warnings = 0;
    if (!options.Worker) {
        for (const LintMessage& m : LevelLint::Run(options.Resources)) {
            out << m.File;
            if (m.Line > 0) out << ':' << m.Line;
            out << ": " << (m.Warning ? "warning: " : "error: ") << m.Text << '\n';
            (m.Warning ? warnings : errors)++;
        }
        out << fmt::format("lint: {} error(s), {} warning(s)\n", errors, warnings);
        out.flush();
    }
    if (options.LintOnly) return errors ? 1 : 0;
    if (!LevelRunner::Prepare(options.Resources, options.ScratchDir)) {
        out << "Config/Layers.json: error: the layer table does not load\n";
        return 1;
    }
    std::string why;
    auto levels = LevelRunner::Levels(why);
    if (!levels) {
        out << "error: the start-up tables do not load: " << why << '\n';
        return 1;
    }
    std::vector<LevelInfo> chosen;
    for (const LevelInfo& level : *levels)
        if (options.Levels.empty() ||
            std::find(options.Levels.begin(), options.Levels.end(), level.Id) != options.Levels.end())
            chosen.push_back(level);
    for (uint32_t want : options.Levels)
        if (std::none_of(chosen.begin(), chosen.end(), [&](const LevelInfo& l) { return l.Id == want; })) {
            out << fmt::format("level {}: error: not in Config/LevelConfig.csv\n", want);
            ++errors;
        }
    const bool spread =
        options.Jobs > 1 && chosen.size() > 1 && !options.Executable.empty() && options.WriteSolutions.empty();
    std::vector<SolutionFile::Row> solved;
    int failed = spread ? SolveInWorkers(options, chosen, out) : SolveLevels(chosen, out, solved);
    if (!options.WriteSolutions.empty()) {
        std::string error;
        if (failed) {
            out << options.WriteSolutions.string() << ": error: not written, " << failed << " level(s) failed\n";
        } else if (!SolutionFile::Write(options.WriteSolutions, solved, error)) {
            out << "error: " << error << '\n';
            ++failed;
        } else {
            out << fmt::format("{}: {} solution(s) written\n", options.WriteSolutions.string(), solved.size());
        }
    }
    if (options.Worker) return failed || errors ? 1 : 0;
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    out << fmt::format("check: {} level(s), {} failed, lint {} error(s); {:.1f} s\n", chosen.size(), failed, errors, secs);
    return errors || failed ? 1 : 0;
}

}  // namespace Tools
