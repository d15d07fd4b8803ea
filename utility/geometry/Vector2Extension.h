#pragma once

#include "engine/core/Vec2.h"

namespace Orlo::Extension {

struct Vector2Extension {
    /// Distance from the point to the infinite line through the two points; to the point
    /// itself when the two coincide (no direction to project on).
    static float Distance2Line(Engine::Vec2 v, Engine::Vec2 linePoint1, Engine::Vec2 linePoint2);
    /// `origin` turned about `point` by `angle` degrees (about the z axis for 2D points).
    static Engine::Vec2 Rotate(Engine::Vec2 origin, Engine::Vec2 point, float angle);
    static Engine::Vec2 Flip(Engine::Vec2 v) { return {-v.x, -v.y}; }
    static Engine::Vec2 FlipX(Engine::Vec2 v) { return {-v.x, v.y}; }
    static Engine::Vec2 FlipY(Engine::Vec2 v) { return {v.x, -v.y}; }
    static Engine::Vec2 Clamp01(Engine::Vec2 v) { return Clamp(v, 0, 1); }
    /// NaN components become the lower bound.
    static Engine::Vec2 Clamp(Engine::Vec2 v, float min, float max);
    static Engine::Vec2 Clamp(Engine::Vec2 v, Engine::Vec2 min, Engine::Vec2 max);
};

}  // namespace Orlo::Extension
