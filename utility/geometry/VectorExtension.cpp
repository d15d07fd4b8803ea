/*
 * Computes point-to-line distances, a rotation about a pivot and component-wise clamps for the 2D
 * and 3D helpers. The two distance functions share a name but not a meaning: the 2D one measures
 * to the infinite line, the 3D one to the segment between the points. The clamps all go through
 * one scalar function, which settles NaN.
 */
#include "utility/geometry/Vector2Extension.h"
#include "utility/geometry/Vector3Extension.h"

#include "engine/core/Mathf.h"

#include <algorithm>
#include <cmath>

namespace Orlo::Extension {

namespace {

/// NaN goes to `min` (std::clamp would pass it through).
float ClampNumber(float v, float min, float max) {
    // The negated test is also true for NaN, where `v < min` would be false.
    if (!(v >= min)) return min;
    return v > max ? max : v;
}

}  // namespace

float Vector2Extension::Distance2Line(Engine::Vec2 v, Engine::Vec2 p1, Engine::Vec2 p2) {
    const Engine::Vec2 d = p2 - p1, w = v - p1;
    const float lengthSq = Engine::Vec2::Dot(d, d);
    const float wSq = Engine::Vec2::Dot(w, w);
    // Guards the division by lengthSq below.
    if (lengthSq <= 1e-12f) return std::sqrt(wSq);
    const float along = Engine::Vec2::Dot(w, d);
    // Pythagoras: for v (3, 4) and a line from (0, 0) to (10, 0), 25 - 30 * 30 / 100 = 16, so 4.
    // Rounding can push the difference just below zero, hence the max.
    return std::sqrt(std::max(0.0f, wSq - along * along / lengthSq));
}

Engine::Vec2 Vector2Extension::Rotate(Engine::Vec2 origin, Engine::Vec2 point, float angle) {
    const float r = angle * Engine::Mathf::Deg2Rad, c = std::cos(r), s = std::sin(r);
    const Engine::Vec2 d = origin - point;
    return point + Engine::Vec2{d.x * c - d.y * s, d.x * s + d.y * c};
}

Engine::Vec2 Vector2Extension::Clamp(Engine::Vec2 v, float min, float max) {
    return {ClampNumber(v.x, min, max), ClampNumber(v.y, min, max)};
}

Engine::Vec2 Vector2Extension::Clamp(Engine::Vec2 v, Engine::Vec2 min, Engine::Vec2 max) {
    return {ClampNumber(v.x, min.x, max.x), ClampNumber(v.y, min.y, max.y)};
}

float Vector3Extension::Distance2Line(Engine::Vec3 v, Engine::Vec3 p1, Engine::Vec3 p2) {
    auto length = [](Engine::Vec3 a, Engine::Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); };
    const float a = length(p1, p2), b = length(p1, v), c = length(p2, v);
    if (b <= 1e-6f || c <= 1e-6f) return 0;
    // An angle at p1 of 90 degrees or more makes p1 the nearest point; the next test does the same
    // for p2.
    if (a <= 1e-6f || c * c >= a * a + b * b) return b;
    if (b * b >= a * a + c * c) return c;
    const float s = (a + b + c) * 0.5f;
    // Heron's area, doubled and divided by the base, is the height: sides a 5, b 3, c 4 give s 6,
    // area 6, distance 2.4.
    return 2.0f * std::sqrt(std::max(0.0f, s * (s - a) * (s - b) * (s - c))) / a;
}

Engine::Vec3 Vector3Extension::Clamp(Engine::Vec3 v, float min, float max) {
    return {ClampNumber(v.x, min, max), ClampNumber(v.y, min, max), ClampNumber(v.z, min, max)};
}

Engine::Vec3 Vector3Extension::Clamp(Engine::Vec3 v, Engine::Vec3 min, Engine::Vec3 max) {
    return {ClampNumber(v.x, min.x, max.x), ClampNumber(v.y, min.y, max.y), ClampNumber(v.z, min.z, max.z)};
}

}  // namespace Orlo::Extension
