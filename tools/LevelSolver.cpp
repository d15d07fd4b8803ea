#include "tools/LevelSolver.h"

#include "tools/LevelRunner.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <tuple>

namespace Tools {

namespace {

struct Tried {
    Launch Shot;
    PlayOutcome Outcome;
};

/// Better plays pot more, then come closer to an empty hole, then finish sooner.
bool Better(const PlayOutcome& a, const PlayOutcome& b) {
    return std::make_tuple(a.Complete, a.Potted, -a.NearMiss, -a.Frames) >
           std::make_tuple(b.Complete, b.Potted, -b.NearMiss, -b.Frames);
}

/// Angles of a sweep from straight ahead outward, so the plainest shot is tried first.
std::vector<float> Sweep(float centre, float halfWidth, float step) {
    std::vector<float> out{centre};
    for (float d = step; d <= halfWidth + 1e-4f; d += step) {
        out.push_back(centre + d);
        out.push_back(centre - d);
    }
    out.erase(std::remove_if(out.begin(), out.end(), [](float a) { return a <= 0.5f || a >= 179.5f; }), out.end());
    return out;
}

}  // namespace

Solution LevelSolver::Solve(uint32_t level, int launches, const Options& options) {
    const auto started = std::chrono::steady_clock::now();
    Solution solution;
    Plan prefix;
    auto finish = [&](bool solved) {
        solution.Solved = solved;
        solution.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        return solution;
    };
    for (int k = 0; k < launches; ++k) {
        std::vector<Tried> tried;
        auto tryShot = [&](Launch shot) {
            Plan plan = prefix;
            plan.push_back(shot);
            PlayOutcome o = LevelRunner::Play(level, plan);
            ++solution.Runs;
            if (!o.Error.empty()) solution.Error = o.Error;
            tried.push_back({shot, o});
            return o.Complete;
        };
        auto done = [&] {
            prefix.push_back(tried.back().Shot);
            solution.Launches = prefix;
            solution.Last = tried.back().Outcome;
            return finish(true);
        };
        for (float a : Sweep(90.0f, 90.0f, options.CoarseStepDeg)) {
            if (tryShot({a, 0})) return done();
            if (!solution.Error.empty()) return finish(false);
        }
        // A sweep that already pots another hole is kept as it is: refining costs more plays
        // than it wins on the way to the last hole.
        const int before = k == 0 ? 0 : solution.Last.Potted;
        const bool progressed = std::any_of(tried.begin(), tried.end(), [&](const Tried& t) { return t.Outcome.Potted > before; });
        std::vector<Tried> coarse = progressed ? std::vector<Tried>{} : tried;
        std::sort(coarse.begin(), coarse.end(), [](const Tried& a, const Tried& b) { return Better(a.Outcome, b.Outcome); });
        coarse.resize(std::min<std::size_t>(coarse.size(), static_cast<std::size_t>(options.FineAround)));
        for (const Tried& c : coarse)
            for (float a : Sweep(c.Shot.AngleDeg, options.CoarseStepDeg * 0.5f, options.FineStepDeg))
                if (a != c.Shot.AngleDeg && tryShot({a, 0})) return done();
        // Moving blocks: the same aim a little later may pass where the first did not.
        const Tried bestAim = *std::max_element(tried.begin(), tried.end(),
                                                [](const Tried& a, const Tried& b) { return Better(b.Outcome, a.Outcome); });
        if (!progressed)
            for (int delay : {15, 30, 45, 60, 90, 120})
                if (tryShot({bestAim.Shot.AngleDeg, delay})) return done();
        const Tried best = *std::max_element(tried.begin(), tried.end(),
                                             [](const Tried& a, const Tried& b) { return Better(b.Outcome, a.Outcome); });
        prefix.push_back(best.Shot);
        solution.Launches = prefix;
        solution.Last = best.Outcome;
    }
    return finish(false);
}

}  // namespace Tools
