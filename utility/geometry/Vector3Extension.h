/*
 * Stateless arithmetic on 3D points: distances, clamping, sign flips and dropping an axis to get a
 * 2D vector. Arguments come by value and the result is a new value, so no input changes. Clamp01
 * goes through the scalar-bound Clamp and shares its NaN handling.
 */
#pragma once

#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"

namespace Orlo::Extension {

struct Vector3Extension {
    static float Distance2Point(Engine::Vec3 a, Engine::Vec3 b) { return Engine::Vec3::Distance(a, b); }
    /// Distance from the point to the segment, in the x–y plane (z ignored).
    static float Distance2Line(Engine::Vec3 v, Engine::Vec3 linePoint1, Engine::Vec3 linePoint2);
    static Engine::Vec3 Clamp01(Engine::Vec3 v) { return Clamp(v, 0, 1); }
    /// NaN components become the lower bound.
    static Engine::Vec3 Clamp(Engine::Vec3 v, float min, float max);
    // Every axis has its own bounds: (5, -1, 2) between (0, 0, 0) and (3, 3, 3) gives (3, 0, 2).
    static Engine::Vec3 Clamp(Engine::Vec3 v, Engine::Vec3 min, Engine::Vec3 max);
    static Engine::Vec3 Flip(Engine::Vec3 v) { return {-v.x, -v.y, -v.z}; }
    static Engine::Vec3 FlipX(Engine::Vec3 v) { return {-v.x, v.y, v.z}; }
    static Engine::Vec3 FlipY(Engine::Vec3 v) { return {v.x, -v.y, v.z}; }
    static Engine::Vec3 FlipZ(Engine::Vec3 v) { return {v.x, v.y, -v.z}; }
    static Engine::Vec2 GetXy(Engine::Vec3 v) { return {v.x, v.y}; }
    static Engine::Vec2 GetYz(Engine::Vec3 v) { return {v.y, v.z}; }
    static Engine::Vec2 GetXz(Engine::Vec3 v) { return {v.x, v.z}; }
};

}  // namespace Orlo::Extension
