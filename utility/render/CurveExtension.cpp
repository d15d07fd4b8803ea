/*
 * Finds a curve's extremes by scanning its key values; the curve between the keys is not sampled.
 */
#include "utility/render/CurveExtension.h"

#include <algorithm>
#include <limits>

namespace Orlo::Extension {

float CurveExtension::GetMinValue(const Engine::KeyCurve& curve) {
    float v = std::numeric_limits<float>::max();
    for (const auto& k : curve.Keys) v = std::min(v, k.Value);
    return v;
}

float CurveExtension::GetMaxValue(const Engine::KeyCurve& curve) {
    // The negated maximum is needed, as numeric_limits<float>::min() is a small positive number
    // and would win over negative keys.
    float v = -std::numeric_limits<float>::max();
    for (const auto& k : curve.Keys) v = std::max(v, k.Value);
    return v;
}

}  // namespace Orlo::Extension
