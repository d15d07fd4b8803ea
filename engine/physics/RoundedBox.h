#pragma once

// Internal to engine/physics: the exact shape a moving sphere meets, shared by casts and
// continuous detection so that both see what the contacts see.

#include "engine/core/Vec3.h"

#include <array>
#include <optional>

namespace Engine::PhysicsDetail {

/// A core box (half extents `Core` along `Axes`, zero for a sphere) grown by `Rounding`.
/// Bullet's sphere–box contact treats a box with collision margin m as its box shrunk by m
/// and rounded by m, and a sphere is a point rounded by its radius; a sphere of radius r
/// touches either where its centre reaches the core grown by Rounding + r: faces, edge
/// cylinders and corner spheres.
struct RoundedBox {
    /// Within this of the surface a sphere counts as touching it.
    static constexpr float Skin = 1.0e-4f;

    /// Where a moving sphere first touches the shape.
    struct Contact {
        float Distance = 0.0f;  ///< travelled by the centre along the unit direction
        Vec3 Normal;            ///< the shape's outward normal there
        Vec3 Point;             ///< on the shape's surface
    };

    Vec3 Center;
    std::array<Vec3, 3> Axes{Vec3::Right(), Vec3::Up(), Vec3::Forward()};  ///< unit, orthogonal
    Vec3 Core;
    float Rounding = 0.0f;

    /// Signed distance from `p` to the surface (negative inside) and the outward normal of
    /// the nearest surface point.
    float Distance(Vec3 p, Vec3* normal = nullptr) const;

    /// The first touch of a sphere of `radius` whose centre moves from `start` along the unit
    /// `dir` for at most `maxDistance`. A sphere that starts touching or overlapping touches at
    /// 0 when it moves inward and never when it moves along (within round-off) or away.
    std::optional<Contact> Sweep(Vec3 start, Vec3 dir, float maxDistance, float radius) const;
};

}  // namespace Engine::PhysicsDetail
