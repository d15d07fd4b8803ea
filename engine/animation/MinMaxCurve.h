#pragma once

#include "engine/animation/KeyCurve.h"

namespace Engine {

/// A particle setting that is a constant, a random pick between two constants, a curve
/// over the system's normalised time, or a random pick between two curves.
struct MinMaxCurve {
    enum class Mode { Constant, TwoConstants, Curve, TwoCurves };

    Mode CurveMode = Mode::Constant;
    float Constant = 0;                   ///< Constant
    float ConstantMin = 0, ConstantMax = 0;  ///< TwoConstants
    KeyCurve CurveMax;                    ///< Curve, and the upper curve of TwoCurves
    KeyCurve CurveMin;                    ///< the lower curve of TwoCurves
    float CurveMultiplier = 1;            ///< scales curve values

    MinMaxCurve() = default;
    MinMaxCurve(float constant) : Constant(constant) {}
    static MinMaxCurve Between(float min, float max);
    static MinMaxCurve OfCurve(KeyCurve curve, float multiplier = 1);
    static MinMaxCurve BetweenCurves(KeyCurve min, KeyCurve max, float multiplier = 1);

    /// The value at `time` (0..1 through the system's duration); `random01` picks
    /// between the two constants or curves.
    float Evaluate(float time, float random01) const;
    /// The largest value it can give (for working out how long an effect lasts).
    float Highest() const;
    bool operator==(const MinMaxCurve&) const = default;
};

}  // namespace Engine
