#pragma once

#include "engine/core/Vec3.h"

namespace Engine {

/// Unit rotation. Euler angles are in degrees, applied Z, then X, then Y.
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quat Identity() { return {}; }
    static Quat Euler(Vec3 degrees);
    static Quat AngleAxis(float degrees, Vec3 axis);
    /// Rotation that looks along `forward` with `up` kept as close to up as possible.
    static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up());
    static Quat Slerp(Quat a, Quat b, float t);

    Vec3 EulerAngles() const;
    Quat Inverse() const { return {-x, -y, -z, w}; }
    Quat Normalized() const;

    Quat operator*(Quat o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
                w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    Vec3 operator*(Vec3 v) const {
        Vec3 u{x, y, z};
        Vec3 t = Vec3::Cross(u, v) * 2.0f;
        return v + t * w + Vec3::Cross(u, t);
    }
    constexpr bool operator==(const Quat&) const = default;
};

}  // namespace Engine
