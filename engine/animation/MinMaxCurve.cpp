/*
 * Builds a setting in one of four modes and samples it by time and a random number supplied by the
 * caller, so the same inputs give the same value. The mode decides which fields count, and both
 * curve modes apply the multiplier after sampling.
 */
#include "engine/animation/MinMaxCurve.h"

#include <algorithm>
#include <limits>

namespace Engine {
namespace {

float HighestKey(const KeyCurve& c) {
    // Curves run straight between keys, so the peak sits on a key. Without keys the result is 0,
    // matching KeyCurve::Evaluate.
    float h = -std::numeric_limits<float>::max();
    for (const auto& k : c.Keys) h = std::max(h, k.Value);
    return c.Keys.empty() ? 0.0f : h;
}

}  // namespace

MinMaxCurve MinMaxCurve::Between(float min, float max) {
    MinMaxCurve c;
    c.CurveMode = Mode::TwoConstants;
    c.ConstantMin = min;
    c.ConstantMax = max;
    return c;
}

MinMaxCurve MinMaxCurve::OfCurve(KeyCurve curve, float multiplier) {
    MinMaxCurve c;
    c.CurveMode = Mode::Curve;
    c.CurveMax = std::move(curve);
    c.CurveMultiplier = multiplier;
    return c;
}

MinMaxCurve MinMaxCurve::BetweenCurves(KeyCurve min, KeyCurve max, float multiplier) {
    MinMaxCurve c = OfCurve(std::move(max), multiplier);
    c.CurveMode = Mode::TwoCurves;
    c.CurveMin = std::move(min);
    return c;
}

float MinMaxCurve::Evaluate(float time, float random01) const {
    switch (CurveMode) {
        case Mode::Constant: return Constant;
        // Between 2 and 6, a random01 of 0.25 gives 3.
        case Mode::TwoConstants: return ConstantMin + (ConstantMax - ConstantMin) * random01;
        case Mode::Curve: return CurveMax.Evaluate(time) * CurveMultiplier;
        case Mode::TwoCurves: {
            const float lo = CurveMin.Evaluate(time), hi = CurveMax.Evaluate(time);
            return (lo + (hi - lo) * random01) * CurveMultiplier;
        }
    }
    // Reached only if CurveMode holds a value outside the enum.
    return Constant;
}

float MinMaxCurve::Highest() const {
    switch (CurveMode) {
        case Mode::Constant: return Constant;
        case Mode::TwoConstants: return std::max(ConstantMin, ConstantMax);
        case Mode::Curve: return HighestKey(CurveMax) * CurveMultiplier;
        case Mode::TwoCurves: return std::max(HighestKey(CurveMin), HighestKey(CurveMax)) * CurveMultiplier;
    }
    return Constant;
}

}  // namespace Engine
