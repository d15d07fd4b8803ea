/*
 * Reduces a setting of any of four kinds to its lowest or highest value, leaving the scan of curve
 * keys to CurveExtension. A single curve is read from CurveMax; CurveMin counts only when there
 * are two.
 */
#include "utility/render/RangeCurveExtension.h"

#include "utility/render/CurveExtension.h"

#include <algorithm>

namespace Orlo::Extension {

using Mode = Engine::MinMaxCurve::Mode;

float RangeCurveExtension::GetMinValue(const Engine::MinMaxCurve& c) {
    switch (c.CurveMode) {
        case Mode::Constant: return c.Constant;
        // Both are compared, so a pair stored in reverse, 5 and 2, still gives 2.
        case Mode::TwoConstants: return std::min(c.ConstantMin, c.ConstantMax);
        case Mode::Curve: return CurveExtension::GetMinValue(c.CurveMax);
        case Mode::TwoCurves:
            // If one curve has no keys, its largest finite float loses to the other curve's lowest
            // key.
            return std::min(CurveExtension::GetMinValue(c.CurveMin), CurveExtension::GetMinValue(c.CurveMax));
    }
    // Reached only when the mode is none of the four cases.
    return -1;
}

float RangeCurveExtension::GetMaxValue(const Engine::MinMaxCurve& c) {
    switch (c.CurveMode) {
        case Mode::Constant: return c.Constant;
        case Mode::TwoConstants: return std::max(c.ConstantMin, c.ConstantMax);
        case Mode::Curve: return CurveExtension::GetMaxValue(c.CurveMax);
        case Mode::TwoCurves:
            return std::max(CurveExtension::GetMaxValue(c.CurveMin), CurveExtension::GetMaxValue(c.CurveMax));
    }
    return -1;
}

}  // namespace Orlo::Extension
