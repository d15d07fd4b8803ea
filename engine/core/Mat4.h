#pragma once

#include "engine/core/Quat.h"
#include "engine/core/Vec4.h"

namespace Engine {

/// Column-major 4x4 matrix (m[column][row]), as OpenGL expects.
struct Mat4 {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static Mat4 Identity() { return {}; }
    static Mat4 TRS(Vec3 t, Quat r, Vec3 s);
    static Mat4 Translate(Vec3 t);
    static Mat4 Scale(Vec3 s);
    static Mat4 Rotate(Quat r);
    static Mat4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    static Mat4 Perspective(float fovYDegrees, float aspect, float zNear, float zFar);
    /// View matrix for an eye at `eye` looking along the rotation's forward (+z) axis.
    static Mat4 View(Vec3 eye, Quat rotation);

    Mat4 operator*(const Mat4& o) const;
    Vec4 operator*(Vec4 v) const;
    Vec3 MultiplyPoint(Vec3 p) const;
    Vec3 MultiplyVector(Vec3 v) const;
    Mat4 Inverse() const;
    const float* Data() const { return &m[0][0]; }
};

}  // namespace Engine
