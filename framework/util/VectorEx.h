#pragma once

#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"

namespace Vesk::Util {

/// Copies of a vector with one component replaced or dropped.
class VectorEx {
public:
    static constexpr Engine::Vec3 SetX(Engine::Vec3 v, float x) { return {x, v.y, v.z}; }
    static constexpr Engine::Vec3 SetY(Engine::Vec3 v, float y) { return {v.x, y, v.z}; }
    static constexpr Engine::Vec3 SetZ(Engine::Vec3 v, float z) { return {v.x, v.y, z}; }
    static constexpr Engine::Vec2 SetX(Engine::Vec2 v, float x) { return {x, v.y}; }
    static constexpr Engine::Vec2 SetY(Engine::Vec2 v, float y) { return {v.x, y}; }
    /// (x, z): the ground-plane part.
    static constexpr Engine::Vec2 RemoveY(Engine::Vec3 v) { return {v.x, v.z}; }
    /// (x, y).
    static constexpr Engine::Vec2 RemoveZ(Engine::Vec3 v) { return {v.x, v.y}; }
};

}  // namespace Vesk::Util
