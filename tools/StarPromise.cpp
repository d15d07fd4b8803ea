#include "tools/StarPromise.h"

#include "tools/LevelRunner.h"
#include "tools/LevelSolver.h"

#include <fmt/format.h>

#include <algorithm>

namespace Tools {

namespace {

// Aims tried for a missed launch, nearly flat first: the ball rebounds along the bottom row.
constexpr float MissAims[] = {3.0f, 177.0f, 10.0f, 170.0f, 30.0f, 150.0f};
constexpr int MaxWaitFrames = 180;
constexpr int WaitStepFrames = 6;

}  // namespace

int StarPromise::Stars(const std::vector<int32_t>& thresholds, int left) {
    // A threshold the row leaves out is met by any completion.
    const int three = !thresholds.empty() ? thresholds[0] : 0;
    const int two = thresholds.size() > 1 ? thresholds[1] : 0;
    return left >= three ? 3 : left >= two ? 2 : 1;
}

StarPromise::Verdict StarPromise::CheckTwoStars(const LevelInfo& level, const Plan& plan) {
    Verdict v;
    const int three = !level.Stars.empty() ? level.Stars[0] : 0;
    const int two = level.Stars.size() > 1 ? level.Stars[1] : 0;
    // 2 stars for `two` to `three - 1` left, and a completion uses one launch at least.
    const int low = two, high = std::min(three - 1, level.LauncherCnt - 1);
    v.Promised = low <= high;
    if (!v.Promised) return v;
    const int planLeft = level.LauncherCnt - static_cast<int>(plan.size());
    auto fail = [&](std::string why) {
        v.Kept = false;
        v.Problem = std::move(why);
        return v;
    };
    if (planLeft < low)
        return fail(fmt::format("2 stars need {} launches left, the solver's best leaves {}", low, planLeft));
    // Fewer left than the plan leaves only by missing first; one miss more each time.
    const float* miss = nullptr;
    for (const float& aim : MissAims) {
        ++v.Plays;
        const PlayOutcome o = LevelRunner::Play(level.Id, {{aim, 0}});
        if (o.Started && o.Potted == 0) {
            miss = &aim;
            break;
        }
    }
    if (!miss) return fail("2 stars not reached by play: every missed launch tried pots a hole");
    PlayOutcome last;
    int lastMissed = 0;
    for (int missed = std::max(1, planLeft - high); missed <= planLeft - low; ++missed) {
        const Plan misses(static_cast<std::size_t>(missed), Launch{*miss, 0});
        Plan played = misses;
        played.insert(played.end(), plan.begin(), plan.end());
        lastMissed = missed;
        // Moving blocks are elsewhere after the misses: wait for them as a person would, up
        // to three seconds, before planning the rest anew.
        int left = -1;
        for (int wait = 0; wait <= MaxWaitFrames && (left < low || left > high); wait += WaitStepFrames) {
            Plan waited = played;
            waited[misses.size()].DelayFrames += wait;
            last = LevelRunner::Play(level.Id, waited);
            ++v.Plays;
            left = last.Complete ? level.LauncherCnt - last.LaunchesUsed : -1;
            if (!last.BlocksMove) break;
        }
        if (left < low || left > high) {
            LevelSolver::Options finishing;
            finishing.FirstThatPots = true;
            const Solution rest = LevelSolver::Solve(level.Id, level.LauncherCnt - low, finishing, misses);
            v.Plays += rest.Runs;
            left = rest.Solved ? level.LauncherCnt - static_cast<int>(rest.Launches.size()) : -1;
        }
        if (left >= low && left <= high) {
            v.Missed = missed;
            v.Left = left;
            return v;
        }
    }
    return fail(fmt::format("2 stars ({} to {} launches left) not reached by play: after {} missed launch(es) at {:.0f}° "
                            "the level is not completed in time ({} of {} holes)",
                            low, high, lastMissed, *miss, last.Potted, last.Holes));
}

}  // namespace Tools
