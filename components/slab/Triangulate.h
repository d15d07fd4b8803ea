#pragma once

#include "engine/core/Vec2.h"

#include <polyclipping/clipper.hpp>

#include <span>
#include <vector>

/// Ear clipping of a simple polygon into triangle indices (into the given vertex list).
/// Polygons are expected clockwise; a counter-clockwise one is walked the other way, so the
/// triangles come out clockwise either way. A corner is cut off when its triangle turns
/// clockwise (cross product ≤ 0) and holds no other remaining vertex. Each cut takes one
/// vertex, and a full round without an ear stops the work: a polygon that is not simple
/// throws Engine::ArgumentError instead of looping.
class Triangulate {
public:
    /// Fewer than three vertices give no triangles; three give 0, 1, 2.
    static std::vector<int> Execute(std::span<const Engine::Vec2> vertices);
    /// The same on the slab's fixed-point points, exactly (no rounding in the tests).
    static std::vector<int> Execute(const ClipperLib::Path& vertices);

    static bool TriangleIsClockwise(Engine::Vec2 a, Engine::Vec2 b, Engine::Vec2 c);
    /// Inside or on an edge.
    static bool TriangleContainsPoint(Engine::Vec2 a, Engine::Vec2 b, Engine::Vec2 c, Engine::Vec2 p);
};
