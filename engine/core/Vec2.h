/*
 * Two-component float vector passed and returned by value, whose arithmetic builds new vectors
 * while the compound assignments change the left side in place.
 */
#pragma once

#include "engine/core/Mathf.h"

namespace Engine {

struct Vec2 {
    float x = 0, y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Compares components exactly, with no tolerance, so results that differ only by rounding are
    // unequal.
    constexpr bool operator==(const Vec2&) const = default;

    float Length() const { return std::sqrt(x * x + y * y); }
    // Skips the square root; compare it with a squared distance, e.g. {3, 4} gives 25, not 5.
    constexpr float SqrLength() const { return x * x + y * y; }
    /// Zero for vectors shorter than 1e-5.
    Vec2 Normalized() const {
        float len = Length();
        // The test also fails for a NaN length, which therefore yields zero.
        return len > Mathf::Epsilon ? *this / len : Vec2{};
    }
    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
    // With t = 0.25, {0, 0} to {10, 20} gives {2.5, 5}.
    static Vec2 Lerp(Vec2 a, Vec2 b, float t) { t = Mathf::Clamp01(t); return a + (b - a) * t; }
    static constexpr Vec2 Zero() { return {0, 0}; }
    static constexpr Vec2 One() { return {1, 1}; }
};

constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

}  // namespace Engine
