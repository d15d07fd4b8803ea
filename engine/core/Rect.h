/*
 * Describes a rectangle whose edges are derived from its corner and size on each call; the tests
 * assume width and height are not negative.
 */
#pragma once

#include "engine/core/Vec2.h"

namespace Engine {

/// Axis-aligned rectangle by its minimum corner and size.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}

    constexpr float XMin() const { return x; }
    constexpr float YMin() const { return y; }
    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr Vec2 Min() const { return {x, y}; }
    constexpr Vec2 Max() const { return {x + width, y + height}; }
    constexpr Vec2 Size() const { return {width, height}; }
    constexpr Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Minimum edges are inside, maximum edges outside: x = 0 with width 10 holds 0 but not 10, so
    // a zero-sized rectangle contains no point.
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    constexpr bool Overlaps(const Rect& o) const {
        // Strict comparisons: rectangles that merely share an edge do not overlap.
        return o.XMax() > x && o.x < XMax() && o.YMax() > y && o.y < YMax();
    }
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace Engine
