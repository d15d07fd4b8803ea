/*
 * A three-float vector with the arithmetic and geometry helpers used for positions, directions and
 * scales. Operations work on values and return new vectors, apart from the compound assignments
 * and the writable index. Helpers that divide by a length guard the zero case, while the plain
 * division operator does not.
 */
#pragma once

#include "engine/core/Mathf.h"
#include "engine/core/Vec2.h"

namespace Engine {

struct Vec3 {
    float x = 0, y = 0, z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr explicit Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    // Compares exactly, component by component, so results that differ by rounding are unequal.
    constexpr bool operator==(const Vec3&) const = default;
    // Index 0 is x and 1 is y; any other value gives z, with no range check.
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }

    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float SqrLength() const { return x * x + y * y + z * z; }
    /// Zero for vectors shorter than 1e-5.
    Vec3 Normalized() const {
        float len = Length();
        return len > Mathf::Epsilon ? *this / len : Vec3{};
    }
    constexpr Vec2 XY() const { return {x, y}; }

    static constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order of the arguments sets the sign: Cross(Right(), Up()) is (0, 0, 1), which is
    // Forward(), and swapping them gives Back().
    static constexpr Vec3 Cross(Vec3 a, Vec3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
    /// Reflects `dir` off a surface with unit normal `normal`.
    static constexpr Vec3 Reflect(Vec3 dir, Vec3 normal) { return dir - normal * (2.0f * Dot(dir, normal)); }
    // `t` is held to 0 to 1, so the result stays between the end points.
    static Vec3 Lerp(Vec3 a, Vec3 b, float t) { t = Mathf::Clamp01(t); return a + (b - a) * t; }
    // Goes past the ends: from x = 0 to x = 10, t = 2 gives 20.
    static Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    static Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
        Vec3 d = target - current;
        float len = d.Length();
        // Snapping to the target prevents overshoot, and the zero test avoids 0 / 0 when
        // `maxDelta` is negative. From x = 0 to x = 10 with a step of 3 the result is 3; from x =
        // 8 it is 10.
        if (len <= maxDelta || len == 0.0f) return target;
        return current + d / len * maxDelta;
    }
    /// Angle in degrees between two directions.
    static float Angle(Vec3 a, Vec3 b) {
        float denom = std::sqrt(a.SqrLength() * b.SqrLength());
        // A zero vector has no direction, so the angle is given as 0 instead of dividing by almost
        // nothing.
        if (denom < 1e-15f) return 0.0f;
        // Rounding can push the cosine of parallel vectors just above 1, where acos would return
        // NaN.
        return std::acos(Mathf::Clamp(Dot(a, b) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    static Vec3 ClampMagnitude(Vec3 v, float maxLength) {
        float sq = v.SqrLength();
        // Comparing squares saves a square root for short vectors. (3, 4, 0) with limit 2 has 25 >
        // 4 and becomes (1.2, 1.6, 0).
        return sq > maxLength * maxLength ? v.Normalized() * maxLength : v;
    }

    static constexpr Vec3 Zero() { return {0, 0, 0}; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
    static constexpr Vec3 Up() { return {0, 1, 0}; }
    static constexpr Vec3 Down() { return {0, -1, 0}; }
    static constexpr Vec3 Right() { return {1, 0, 0}; }
    static constexpr Vec3 Left() { return {-1, 0, 0}; }
    static constexpr Vec3 Forward() { return {0, 0, 1}; }
    static constexpr Vec3 Back() { return {0, 0, -1}; }
};

// Lets the scalar stand on the left as well.
constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }

}  // namespace Engine
