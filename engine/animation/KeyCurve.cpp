/*
 * Sorts time/value keys once on construction, then reads the curve between them by binary search
 * and linear interpolation.
 */
#include "engine/animation/KeyCurve.h"

#include <algorithm>

namespace Engine {

KeyCurve::KeyCurve(std::vector<Key> keys) : Keys(std::move(keys)) {
    std::stable_sort(Keys.begin(), Keys.end(), [](const Key& a, const Key& b) { return a.Time < b.Time; });
}

float KeyCurve::Evaluate(float time) const {
    if (Keys.empty()) return 0.0f;
    if (time <= Keys.front().Time) return Keys.front().Value;
    if (time >= Keys.back().Time) return Keys.back().Value;
    // The early returns keep hi off both ends. Where inner keys share a time, lo is the last of
    // them.
    auto hi = std::upper_bound(Keys.begin(), Keys.end(), time, [](float t, const Key& k) { return t < k.Time; });
    auto lo = hi - 1;
    const float span = hi->Time - lo->Time;
    if (span <= 0.0f) return hi->Value;
    return lo->Value + (hi->Value - lo->Value) * ((time - lo->Time) / span);
}

}  // namespace Engine
