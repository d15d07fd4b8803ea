/*
 * Plays one level over a grid of aims and release times and counts what pots; separately, computes
 * a rank correlation of two series. Measure builds the aims first, then plays them all for each
 * release, and adds the later releases once the very first launch shows that blocks move. Spearman
 * turns both series into ranks and correlates those.
 */
#include "tools/LevelDifficulty.h"

#include "tools/LevelRunner.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace Tools {

namespace {

/// Ranks from 1, ties sharing the mean of the ranks they span.
std::vector<double> Ranks(const std::vector<double>& v) {
    std::vector<std::size_t> order(v.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return v[a] < v[b]; });
    std::vector<double> ranks(v.size());
    for (std::size_t i = 0; i < order.size();) {
        std::size_t j = i;
        while (j + 1 < order.size() && v[order[j + 1]] == v[order[i]]) ++j;
        // i and j count from 0, ranks from 1: in 10, 20, 20, 30 the tie spans i = 1 to j = 2, so
        // both get (1 + 2) * 0.5 + 1 = 2.5.
        const double mean = (static_cast<double>(i) + static_cast<double>(j)) * 0.5 + 1.0;
        for (std::size_t k = i; k <= j; ++k) ranks[order[k]] = mean;
        i = j + 1;
    }
    return ranks;
}

}  // namespace

LevelDifficulty::Figures LevelDifficulty::Measure(uint32_t level, const Options& options) {
    Figures f;
    std::vector<float> aims;
    for (int i = 0;; ++i) {
        // Multiplying rather than adding up steps keeps rounding from piling up; the defaults give
        // 151 aims.
        const float a = options.FromDeg + static_cast<float>(i) * options.StepDeg;
        if (a > options.ToDeg + 1e-3f) break;
        aims.push_back(a);
    }
    f.Aims = static_cast<int>(aims.size());
    std::vector<int> releases{0};
    // Goes by index and reads the size anew each round, because the insert below lengthens the
    // vector during the loop.
    for (std::size_t r = 0; r < releases.size(); ++r) {
        // Starts again for each release, so a window cannot span two of them.
        int run = 0;
        for (float a : aims) {
            const PlayOutcome o = LevelRunner::Play(level, {{a, releases[r]}});
            if (!o.Error.empty()) {
                f.Error = o.Error;
                return f;
            }
            if (r == 0 && a == aims.front() && o.BlocksMove) {
                f.BlocksMove = true;
                releases.insert(releases.end(), options.LaterReleases.begin(), options.LaterReleases.end());
            }
            run = o.Potted > 0 ? run + 1 : 0;
            f.Potting += o.Potted > 0;
            f.WidestDeg = std::max(f.WidestDeg, static_cast<float>(run) * options.StepDeg);
        }
    }
    f.Releases = static_cast<int>(releases.size());
    return f;
}

double LevelDifficulty::Spearman(const std::vector<double>& x, const std::vector<double>& y) {
    const std::size_t n = std::min(x.size(), y.size());
    if (n < 2) return 0.0;
    const std::vector<double> rx = Ranks({x.begin(), x.begin() + static_cast<std::ptrdiff_t>(n)});
    const std::vector<double> ry = Ranks({y.begin(), y.begin() + static_cast<std::ptrdiff_t>(n)});
    // Pearson's correlation of the ranks: exact with ties, unlike the 1 - 6 sum d^2 form.
    const double mean = (static_cast<double>(n) + 1.0) * 0.5;
    double sxy = 0, sxx = 0, syy = 0;
    for (std::size_t i = 0; i < n; ++i) {
        sxy += (rx[i] - mean) * (ry[i] - mean);
        sxx += (rx[i] - mean) * (rx[i] - mean);
        syy += (ry[i] - mean) * (ry[i] - mean);
    }
    return sxx > 0 && syy > 0 ? sxy / std::sqrt(sxx * syy) : 0.0;
}

}  // namespace Tools
