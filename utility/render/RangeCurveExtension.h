#pragma once

#include "engine/animation/MinMaxCurve.h"

namespace Orlo::Extension {

/// Extremes of a particle setting that is a constant, two constants, a curve or two curves.
/// Curve values are the keys' own, not multiplied by the setting's curve multiplier.
struct RangeCurveExtension {
    static float GetMinValue(const Engine::MinMaxCurve& curve);
    static float GetMaxValue(const Engine::MinMaxCurve& curve);
};

}  // namespace Orlo::Extension
