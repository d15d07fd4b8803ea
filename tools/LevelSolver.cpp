#include "tools/LevelSolver.h"

#include "tools/LevelRunner.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <tuple>

namespace Tools {

namespace {

struct Tried {
    Launch Shot;
    PlayOutcome Outcome;
};

/// A run of neighbouring aims (same delay) that all pot `Potted` holes.
struct Window {
    float Low = 0, High = 0;
    int Delay = 0;
    int Potted = 0;
    float Width() const { return High - Low; }
    Launch Centre() const { return {(Low + High) * 0.5f, Delay}; }
};

/// Better plays pot more, then come closer to an empty hole, then finish sooner.
bool Better(const PlayOutcome& a, const PlayOutcome& b) {
    return std::make_tuple(a.Complete, a.Potted, -a.NearMiss, -a.Frames) >
           std::make_tuple(b.Complete, b.Potted, -b.NearMiss, -b.Frames);
}

bool InRange(float a) { return a > 0.5f && a < 179.5f; }

/// Angles of a sweep from straight ahead outward, so the plainest shot is tried first.
std::vector<float> Sweep(float centre, float halfWidth, float step) {
    std::vector<float> out{centre};
    for (float d = step; d <= halfWidth + 1e-4f; d += step) {
        out.push_back(centre + d);
        out.push_back(centre - d);
    }
    out.erase(std::remove_if(out.begin(), out.end(), [](float a) { return !InRange(a); }), out.end());
    return out;
}

}  // namespace

Solution LevelSolver::Solve(uint32_t level, int launches, const Options& options, const Plan& made) {
    const auto started = std::chrono::steady_clock::now();
    Solution solution;
    Plan prefix = made;
    auto finish = [&](bool solved) {
        solution.Solved = solved;
        solution.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        return solution;
    };
    if (!made.empty()) {
        solution.Launches = made;
        solution.Last = LevelRunner::Play(level, made);
        ++solution.Runs;
        if (solution.Last.Complete) return finish(true);
    }
    auto play = [&](Launch shot) {
        Plan plan = prefix;
        plan.push_back(shot);
        PlayOutcome o = LevelRunner::Play(level, plan);
        ++solution.Runs;
        if (!o.Error.empty()) solution.Error = o.Error;
        return o;
    };
    for (int k = static_cast<int>(made.size()); k < launches; ++k) {
        const int before = k == 0 ? 0 : solution.Last.Potted;
        std::vector<Tried> tried;
        auto tryShot = [&](Launch shot) {
            tried.push_back({shot, play(shot)});
            return tried.back().Outcome.Potted > before;
        };
        bool progressed = false;
        for (float a : Sweep(90.0f, 90.0f, options.CoarseStepDeg)) {
            progressed = tryShot({a, 0}) || progressed;
            if (!solution.Error.empty()) return finish(false);
            if (progressed && options.FirstThatPots) break;
        }
        if (!progressed) {
            // Nothing pots: look closer around the plays that came nearest to an empty hole.
            std::vector<Tried> coarse = tried;
            std::sort(coarse.begin(), coarse.end(), [](const Tried& a, const Tried& b) { return Better(a.Outcome, b.Outcome); });
            coarse.resize(std::min<std::size_t>(coarse.size(), static_cast<std::size_t>(options.FineAround)));
            for (const Tried& c : coarse)
                for (float a : Sweep(c.Shot.AngleDeg, options.CoarseStepDeg * 0.5f, options.FineStepDeg))
                    if (a != c.Shot.AngleDeg) progressed = tryShot({a, 0}) || progressed;
            // Moving blocks: the same aims a little later may pass where they did not.
            const std::vector<Tried> aims = coarse;
            for (const Tried& c : aims)
                for (int delay : {15, 30, 45, 60, 90, 120}) progressed = tryShot({c.Shot.AngleDeg, delay}) || progressed;
        }
        if (progressed && options.FirstThatPots) {
            const Tried& first = *std::find_if(tried.begin(), tried.end(), [&](const Tried& t) { return t.Outcome.Potted > before; });
            prefix.push_back(first.Shot);
            solution.Launches = prefix;
            solution.Last = first.Outcome;
            if (solution.Last.Complete) return finish(true);
            continue;
        }
        // Each potting aim grows into the window of aims beside it that pot as many; a
        // window's centre is taken once it still pots as many with the launch nudged. Windows
        // that pot more come first (fewer launches), the widest first among them; a window of
        // fewer holes is only measured when no window of more holds, as it could not be chosen.
        std::vector<Window> windows;
        std::vector<bool> nudged;
        auto grow = [&](const Tried& t) {
            const float a = t.Shot.AngleDeg;
            Window w{a, a, t.Shot.DelayFrames, t.Outcome.Potted};
            for (int side : {-1, 1}) {
                float& edge = side < 0 ? w.Low : w.High;
                for (float d = options.WindowStepDeg; d <= options.WindowReachDeg + 1e-4f; d += options.WindowStepDeg) {
                    const float next = a + static_cast<float>(side) * d;
                    if (!InRange(next) || play({next, w.Delay}).Potted < w.Potted) break;
                    edge = next;
                }
            }
            windows.push_back(w);
            nudged.push_back(false);
        };
        auto choose = [&]() -> const Window* {
            std::vector<int> classes;
            for (const Tried& t : tried)
                if (t.Outcome.Potted > before) classes.push_back(t.Outcome.Potted);
            std::sort(classes.begin(), classes.end(), std::greater<>());
            classes.erase(std::unique(classes.begin(), classes.end()), classes.end());
            for (int potted : classes) {
                for (const Tried& t : tried) {
                    if (t.Outcome.Potted != potted) continue;
                    const float a = t.Shot.AngleDeg;
                    const bool covered = std::any_of(windows.begin(), windows.end(), [&](const Window& w) {
                        return w.Delay == t.Shot.DelayFrames && w.Potted == potted && a >= w.Low && a <= w.High;
                    });
                    if (!covered) grow(t);
                }
                std::vector<std::size_t> order;
                for (std::size_t i = 0; i < windows.size(); ++i)
                    if (windows[i].Potted == potted && !nudged[i]) order.push_back(i);
                std::stable_sort(order.begin(), order.end(),
                                 [&](std::size_t a, std::size_t b) { return windows[a].Width() > windows[b].Width(); });
                for (std::size_t i : order) {
                    nudged[i] = true;
                    const Window& w = windows[i];
                    const auto nudges = LaunchMargin::Nudges(w.Centre(), options.Margin);
                    if (std::all_of(nudges.begin(), nudges.end(), [&](const Launch& n) { return play(n).Potted >= w.Potted; }))
                        return &w;
                }
            }
            return nullptr;
        };
        const Window* chosen = progressed ? choose() : nullptr;
        // Moving blocks: no aim holds at once, so try the sweep again a little later.
        for (int delay : {30, 60, 90}) {
            if (chosen || options.FirstThatPots) break;
            for (float a : Sweep(90.0f, 90.0f, options.CoarseStepDeg)) progressed = tryShot({a, delay}) || progressed;
            if (progressed) chosen = choose();
        }
        if (progressed) {
            if (!chosen) {
                // No window holds under the nudge: the widest of those that pot most, for the check to report.
                chosen = &*std::max_element(windows.begin(), windows.end(), [](const Window& a, const Window& b) {
                    return std::make_tuple(a.Potted, a.Width()) < std::make_tuple(b.Potted, b.Width());
                });
            }
            tried.push_back({chosen->Centre(), play(chosen->Centre())});
            prefix.push_back(tried.back().Shot);
            solution.Launches = prefix;
            solution.Last = tried.back().Outcome;
            if (solution.Last.Complete) return finish(true);
            continue;
        }
        const Tried best = *std::max_element(tried.begin(), tried.end(),
                                             [](const Tried& a, const Tried& b) { return Better(b.Outcome, a.Outcome); });
        prefix.push_back(best.Shot);
        solution.Launches = prefix;
        solution.Last = best.Outcome;
    }
    return finish(false);
}

}  // namespace Tools
