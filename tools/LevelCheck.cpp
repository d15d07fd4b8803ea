/*
 * Runs lint first, then loads the game's tables, picks the wanted levels and either solves or
 * measures them, here or spread over worker processes. A solved level passes through a chain of
 * checks (result view, nudged launches, two-star promise) in which the first problem found skips
 * the later ones. The text lines are also data: the difficulty verdict is parsed back out of them,
 * and workers hand their results over as lines. Levels that fail are counted in one number and
 * lint errors in another, and either makes the exit code 1.
 */
#include "tools/LevelCheck.h"

#include "tools/LaunchMargin.h"
#include "tools/LevelCheckWorkers.h"
#include "tools/LevelDifficulty.h"
#include "tools/LevelLint.h"
#include "tools/LevelRunner.h"
#include "tools/LevelSolver.h"
#include "tools/SolutionFile.h"
#include "tools/StarPromise.h"
#include "tools/WorkerProcesses.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sstream>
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

/// Where one level's check went: the plays of each phase, in order.
class PhaseTimes {
public:
    /// Ends the phase running and starts `name`.
    void Next(const char* name) {
        Close();
        m_Name = name;
        // Spent is a running total for the process, so a phase's share is the difference between
        // its value here and its value when the phase closes.
        m_From = LevelRunner::Spent();
        m_Started = std::chrono::steady_clock::now();
    }
    std::string Line(uint32_t level) {
        // The last phase has no following Next to end it, so it is closed here; without this it
        // would be missing from the line.
        Close();
        std::string s = fmt::format("level {}: timings:", level);
        double play = 0, start = 0;
        for (const Phase& p : m_Phases) {
            s += fmt::format(" {} {:.2f} s ({} plays, {} resumed, {} frames);", p.Name, p.Seconds, p.Spent.Plays,
                             p.Spent.Resumed, p.Spent.Frames);
            play += p.Spent.Seconds;
            start += p.Spent.StartSeconds;
        }
        return s + fmt::format(" starting games {:.2f} s of {:.2f} s in plays", start, play);
    }

private:
    struct Phase {
        // Only the pointer is kept, so names must outlive the timer; string literals do.
        const char* Name;
        double Seconds;
        LevelRunner::Totals Spent;
    };
    void Close() {
        // A null name means no phase is running. That covers the first Next, and keeps a repeated
        // Close from recording the same phase twice.
        if (!m_Name) return;
        const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - m_Started).count();
        m_Phases.push_back({m_Name, secs, LevelRunner::Spent() - m_From});
        m_Name = nullptr;
    }
    const char* m_Name = nullptr;
    LevelRunner::Totals m_From;
    std::chrono::steady_clock::time_point m_Started;
    std::vector<Phase> m_Phases;
};

/// Solves each level and verifies its thresholds; one line per level (and per warning).
/// Returns the number of levels that failed.
int SolveLevels(const std::vector<LevelInfo>& levels, bool timings, std::ostream& out,
                std::vector<SolutionFile::Row>& solved) {
    int failed = 0;
    for (const LevelInfo& level : levels) {
        // A level with a fault is reported and counted without being played; the loop goes on, so
        // one bad level does not hide the others.
        if (!level.Fault.empty()) {
            ++failed;
            out << fmt::format("level {}: error: cannot be played: {}\n", level.Id, level.Fault);
            out.flush();
            continue;
        }
        PhaseTimes times;
        times.Next("solve");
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
        times.Next("result view");
        const PlayOutcome shown = LevelRunner::Play(level.Id, s.Launches, true);
        const int expected = StarPromise::Stars(level.Stars, shown.GameLaunchesLeft);
        std::string problem;
        // The tests run from basic to specific, and only the first that fails is reported. With 5
        // launches and a plan of 2, the game must count 3 left, show the stars the thresholds give
        // for 3, and the three-star threshold must not be above 3.
        if (!shown.ResultShown || !shown.Complete)
            problem = "the solution does not complete the level when played to the result view";
        else if (shown.GameLaunchesLeft != left)
            problem = fmt::format("the game counts {} launches left, the plan leaves {}", shown.GameLaunchesLeft, left);
        else if (shown.Stars != expected)
            problem = fmt::format("the result view shows {} stars, the thresholds give {} for {} left", shown.Stars,
                                  expected, left);
        else if (!level.Stars.empty() && level.Stars[0] > left)
            problem = fmt::format("3 stars need {} launches left, the solver's best leaves {}", level.Stars[0], left);
        // Stays at its defaults, playable with 0 plays, when an earlier problem skips the check,
        // so the level's line can still print its counts.
        LaunchMargin::Verdict margin;
        times.Next("margin");
        if (problem.empty()) {
            // Here `launches` is the total including those in `made`, not the number still to
            // come. Only whether the level can be finished matters, so the plan found is dropped.
            auto replan = [&](const Plan& made, int launches) {
                LevelSolver::Options finishing;
                finishing.FirstThatPots = true;
                return LevelSolver::Solve(level.Id, launches, finishing, made).Solved;
            };
            // A nudged play may use more launches than the plan while it earns as many stars.
            int budget = used;
            // Example: 5 launches, 2 used, three stars from 2 left. A third launch leaves 2 and
            // keeps the stars, so the budget becomes 3; a fourth would leave 1, so it stops there.
            // The first condition keeps the launches left from going below 0.
            while (budget < level.LauncherCnt &&
                   StarPromise::Stars(level.Stars, level.LauncherCnt - budget - 1) >= expected)
                ++budget;
            margin = LaunchMargin::Check(level.Id, s.Launches, budget, LaunchMargin::Tolerance{}, replan);
            if (!margin.Playable) problem = "not playable: " + LaunchMargin::Describe(s.Launches, margin);
        }
        StarPromise::Verdict two;
        times.Next("2 stars");
        if (problem.empty()) {
            two = StarPromise::CheckTwoStars(level, s.Launches);
            if (!two.Kept) problem = two.Problem;
        }
        // Only levels that passed all the checks are kept for the solution file.
        if (!problem.empty()) ++failed;
        else solved.push_back({level.Id, s.Launches, shown.Stars});
        const std::string twoStars =
            two.Promised && two.Kept ? fmt::format("; 2 stars after {} missed, {} left", two.Missed, two.Left) : "";
        out << fmt::format("level {}: {} in {} of {} launches, {} left, {} stars ({} plays, {} nudged, {} replanned, {:.1f} s): {}{}{}{}\n",
                           level.Id, problem.empty() ? "ok" : "error", used, level.LauncherCnt, left, shown.Stars, s.Runs,
                           margin.Plays, margin.Replanned, s.Seconds, Describe(s.Launches), twoStars,
                           problem.empty() ? "" : "; ", problem);
        // A threshold looser than the solver's best is reported but does not count as a failure;
        // one stricter than it was already an error above.
        if (!level.Stars.empty() && level.Stars[0] < left)
            out << fmt::format("level {}: warning: 3 stars at {} left, the solver leaves {}\n", level.Id, level.Stars[0], left);
        if (timings) out << times.Line(level.Id) << '\n';
        out.flush();
    }
    return failed;
}

/// How hard each level's first launch is, one line per level. Returns the number of levels
/// that could not be measured.
int MeasureLevels(const std::vector<LevelInfo>& levels, std::ostream& out) {
    int failed = 0;
    for (const LevelInfo& level : levels) {
        const auto started = std::chrono::steady_clock::now();
        // A faulty level is not measured; its fault takes the place of the measuring error as the
        // reason printed.
        const LevelDifficulty::Figures f = level.Fault.empty() ? LevelDifficulty::Measure(level.Id) : LevelDifficulty::Figures{};
        const std::string why = !level.Fault.empty() ? level.Fault : f.Error;
        const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        if (!why.empty()) {
            ++failed;
            out << fmt::format("level {}: error: cannot be measured: {}\n", level.Id, why);
        } else {
            // DifficultyRises scans this line for the level number and the share, so the wording
            // up to the percentage must stay in step with its pattern.
            out << fmt::format("level {}: ok: first launches pot {:.1f}% ({} of {} aims{}), widest window {:.0f}° ({:.1f} s)\n",
                               level.Id, 100.0 * f.PotShare(), f.Potting, f.Tries(),
                               f.BlocksMove ? fmt::format(" by {} releases", f.Releases) : "", f.WidestDeg, secs);
        }
        out.flush();
    }
    return failed;
}

/// Reads the pot shares back from the level lines and says whether difficulty rises with
/// the level number. False when it should rise (`whole`: the whole table) and does not.
bool DifficultyRises(const std::string& lines, bool whole, std::ostream& out) {
    std::vector<double> number, hardness;
    std::istringstream in(lines);
    for (std::string line; std::getline(in, line);) {
        unsigned id = 0;
        double share = 0;
        // Both numbers must be read for a line to count. Lines of levels that could not be
        // measured say "error:" where the pattern has "ok:", so they drop out of the ranking.
        if (std::sscanf(line.c_str(), "level %u: ok: first launches pot %lf%%", &id, &share) == 2) {
            number.push_back(id);
            // A share of 25.0% gives a hardness of 0.75, so a positive correlation means that
            // later levels are harder.
            hardness.push_back(1.0 - share / 100.0);
        }
    }
    // With fewer than three points a rank correlation says next to nothing, so no verdict is
    // printed and the check passes.
    if (number.size() < 3) return true;
    const double rho = LevelDifficulty::Spearman(number, hardness);
    const bool rises = rho >= LevelCheck::RisingDifficulty;
    out << fmt::format("difficulty: Spearman rank correlation of level number and 1 - pot share {:+.2f} over {} levels{}\n",
                       rho, number.size(),
                       rises ? "" : fmt::format(" ({}below {:+.2f}: difficulty does not rise through the set)",
                                                whole ? "error: " : "", LevelCheck::RisingDifficulty));
    // For a chosen subset a low correlation is printed but does not fail the check.
    return rises || !whole;
}

/// The same over worker processes, each taking every n-th level; lines come back in level order.
int SolveInWorkers(const LevelCheck::Options& options, const std::vector<LevelInfo>& levels, std::ostream& out) {
    // No more workers than levels, so none starts with an empty level list, which would mean the
    // whole table to it.
    const std::size_t jobs = std::min<std::size_t>(static_cast<std::size_t>(options.Jobs), levels.size());
    std::vector<std::vector<std::string>> argLists(jobs);
    for (auto& args : argLists) {
        // One job per worker keeps it from spreading its levels over further processes.
        args = {"check", "--worker", "--jobs", "1", "--resources", options.Resources.string()};
        if (options.Verbose) args.push_back("--verbose");
        if (options.Timings) args.push_back("--timings");
        if (options.Difficulty) args.push_back("--difficulty");
    }
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // Levels are dealt out in turn: five levels over two workers give the first, third and
        // fifth to one and the second and fourth to the other.
        argLists[i % jobs].push_back("--level");
        argLists[i % jobs].push_back(std::to_string(levels[i].Id));
    }
    const auto results = WorkerProcesses::Run(options.Executable.string(), argLists);
    std::vector<LevelCheckWorkers::Run> runs(results.size());
    for (std::size_t w = 0; w < results.size(); ++w) {
        runs[w].Result = results[w];
        // Rebuilds the same deal with a stride of `jobs`, so that each result is paired with the
        // levels its worker was given. Change this together with the loop that hands them out.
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
    // Lint warnings alone leave the exit code at 0.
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
    // An unknown level number is an error of its own, yet the levels that were found are still
    // checked.
    for (uint32_t want : options.Levels)
        if (std::none_of(chosen.begin(), chosen.end(), [&](const LevelInfo& l) { return l.Id == want; })) {
            out << fmt::format("level {}: error: not in Config/LevelConfig.csv\n", want);
            ++errors;
        }
    // Solutions are collected in memory by SolveLevels and do not come back from workers, so
    // asking for the solution file keeps the work in this process.
    const bool spread =
        options.Jobs > 1 && chosen.size() > 1 && !options.Executable.empty() && options.WriteSolutions.empty();
    std::vector<SolutionFile::Row> solved;
    // Plays here go on from games parked after the same launches, in forked processes.
    LevelRunner::SetParking(true);
    // The destructor turns parking off on whichever return is taken below.
    struct EndParking {
        ~EndParking() { LevelRunner::SetParking(false); }
    } endParking;
    if (options.Difficulty) {
        // The lines are gathered first because they are read again for the correlation; they reach
        // `out` only once all the levels are measured.
        std::ostringstream lines;
        int failed = spread ? SolveInWorkers(options, chosen, lines) : MeasureLevels(chosen, lines);
        out << lines.str();
        // A worker holds only part of the levels, so the correlation is left to the process that
        // gathers the lines.
        if (options.Worker) return failed || errors ? 1 : 0;
        if (!DifficultyRises(lines.str(), options.Levels.empty(), out)) ++failed;
        const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        out << fmt::format("check --difficulty: {} level(s), {} failed, lint {} error(s); {:.1f} s\n", chosen.size(),
                           failed, errors, secs);
        return errors || failed ? 1 : 0;
    }
    int failed = spread ? SolveInWorkers(options, chosen, out) : SolveLevels(chosen, options.Timings, out, solved);
    if (!options.WriteSolutions.empty()) {
        std::string error;
        // The file is written whole or not at all: one failed level leaves it untouched, and a
        // failed write counts as one more failure.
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
