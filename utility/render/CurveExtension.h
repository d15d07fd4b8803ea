#pragma once

#include "engine/animation/KeyCurve.h"

namespace Orlo::Extension {

/// Extremes of a key curve.
struct CurveExtension {
    /// The lowest key value; the largest finite float for a curve without keys.
    static float GetMinValue(const Engine::KeyCurve& curve);
    /// The highest key value; the lowest finite float for a curve without keys.
    static float GetMaxValue(const Engine::KeyCurve& curve);
};

}  // namespace Orlo::Extension
