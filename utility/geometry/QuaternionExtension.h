#pragma once

#include "engine/core/Quat.h"

namespace Orlo::Extension {

/// Quaternion arithmetic on the raw components (no normalisation).
struct QuaternionExtension {
    static float Magnitude(Engine::Quat q);
    static Engine::Quat ScalarMultiply(Engine::Quat q, float s) { return {q.x * s, q.y * s, q.z * s, q.w * s}; }
    /// e^w (n̂ sin|v|, cos|v|); a zero vector part has no direction and gives (0, 0, 0, e^w).
    static Engine::Quat Exp(Engine::Quat q);
    /// |q|^power × Exp((n̂ acos(w/|q|) power, 0)); the zero quaternion gives itself.
    static Engine::Quat Pow(Engine::Quat q, float power);
};

}  // namespace Orlo::Extension
