/*
 * Replays a plan with one launch at a time slightly off and reports the first variant that cannot
 * be rescued. Check walks the launches in order, gets the variants of each from Nudges, and turns
 * to the caller's replan only when the rest of the plan as it stands falls short. Describe then
 * words the verdict and needs the same plan, since the verdict holds just an index into it.
 */
#include "tools/LaunchMargin.h"

#include "tools/LevelRunner.h"

#include <fmt/format.h>

#include <algorithm>

namespace Tools {

std::vector<Launch> LaunchMargin::Nudges(const Launch& launch, const Tolerance& tolerance) {
    std::vector<Launch> out;
    // With a delay of 0 and a tolerance of 3 frames, the early release clamps back to 0 and
    // repeats the on-time one, so five nudges remain instead of eight.
    for (int da : {-1, 0, 1})
        for (int df : {-1, 0, 1}) {
            // A press before the ball is ready is not taken: early releases stop at frame 0.
            const Launch n{launch.AngleDeg + static_cast<float>(da) * tolerance.AimDeg,
                           std::max(0, launch.DelayFrames + df * tolerance.Frames)};
            const bool same = n.AngleDeg == launch.AngleDeg && n.DelayFrames == launch.DelayFrames;
            const bool seen = std::any_of(out.begin(), out.end(), [&](const Launch& o) {
                return o.AngleDeg == n.AngleDeg && o.DelayFrames == n.DelayFrames;
            });
            if (!same && !seen) out.push_back(n);
        }
    return out;
}

LaunchMargin::Verdict LaunchMargin::Check(uint32_t level, const Plan& plan, int budget,
                                          const Tolerance& tolerance, const Replan& replan) {
    Verdict verdict;
    for (std::size_t i = 0; i < plan.size(); ++i)
        for (const Launch& nudged : Nudges(plan[i], tolerance)) {
            Plan played = plan;
            played[i] = nudged;
            const PlayOutcome o = LevelRunner::Play(level, played);
            ++verdict.Plays;
            if (o.Complete && o.LaunchesUsed <= budget) continue;
            // Replanning needs at least one launch after the nudged one: with a budget of 3, a
            // failing nudge of the third (i = 2) ends the check at once. The replan gets the
            // launches up to and including the nudged one.
            if (replan && static_cast<int>(i) + 1 < budget) {
                ++verdict.Replanned;
                if (replan(Plan(played.begin(), played.begin() + static_cast<std::ptrdiff_t>(i) + 1), budget)) continue;
            }
            verdict.Playable = false;
            verdict.LaunchIndex = i;
            verdict.Nudged = nudged;
            verdict.Outcome = o;
            return verdict;
        }
    return verdict;
}

std::string LaunchMargin::Describe(const Plan& plan, const Verdict& verdict) {
    if (verdict.Playable) return "playable";
    const Launch& from = plan[verdict.LaunchIndex];
    const Launch& to = verdict.Nudged;
    const PlayOutcome& o = verdict.Outcome;
    return fmt::format("launch {} ({:.1f}°{}) nudged to {:.1f}°{} leaves {} of {} holes potted{}",
                       verdict.LaunchIndex + 1, from.AngleDeg,
                       from.DelayFrames ? fmt::format(" +{}f", from.DelayFrames) : "", to.AngleDeg,
                       to.DelayFrames ? fmt::format(" +{}f", to.DelayFrames) : "", o.Potted, o.Holes,
                       o.Error.empty() ? "" : " (" + o.Error + ")");
}

}  // namespace Tools
