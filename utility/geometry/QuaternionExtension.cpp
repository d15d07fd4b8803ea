/*
 * Computes quaternion exponentials and powers, with Pow built on Exp and both taking the vector
 * part's direction from one helper.
 */
#include "utility/geometry/QuaternionExtension.h"

#include <algorithm>
#include <cmath>

namespace Orlo::Extension {

namespace {

Engine::Vec3 Direction(Engine::Quat q, float& length) {
    length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
    // A near-zero vector part has no usable direction; the zero vector avoids dividing by it.
    if (length <= 1e-12f) return {};
    return {q.x / length, q.y / length, q.z / length};
}

}  // namespace

float QuaternionExtension::Magnitude(Engine::Quat q) { return std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w); }

Engine::Quat QuaternionExtension::Exp(Engine::Quat q) {
    float length = 0;
    const Engine::Vec3 n = Direction(q, length);
    const float e = std::exp(q.w), s = std::sin(length);
    return {e * n.x * s, e * n.y * s, e * n.z * s, e * std::cos(length)};
}

// Scales the angle by `power` and the magnitude separately: (0, 0, 1, 0) to the power 0.5 halves
// 90° to 45°, giving about (0, 0, 0.707, 0.707).
Engine::Quat QuaternionExtension::Pow(Engine::Quat q, float power) {
    const float m = Magnitude(q);
    if (m <= 1e-12f) return {0, 0, 0, 0};
    float length = 0;
    const Engine::Vec3 n = Direction(q, length);
    // Rounding can push the ratio just past ±1, where acos returns NaN.
    const float angle = std::acos(std::clamp(q.w / m, -1.0f, 1.0f)) * power;
    return ScalarMultiply(Exp({n.x * angle, n.y * angle, n.z * angle, 0}), std::pow(m, power));
}

}  // namespace Orlo::Extension
