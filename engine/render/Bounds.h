/*
 * Keeps boxes as a centre and half extents; growing, testing and transforming first derive the two
 * corners, and growing writes them back through SetMinMax. A box that is grown keeps enclosing
 * what it started as, so seed it with a first point.
 */
#pragma once

#include "engine/core/Mat4.h"

#include <algorithm>

namespace Engine {

/// Axis-aligned box by centre and half extents.
struct Bounds {
    Vec3 Center;
    Vec3 Extents;

    Bounds() = default;
    // Takes the full size: 4 along x gives an extent of 2.
    Bounds(Vec3 center, Vec3 size) : Center(center), Extents(size * 0.5f) {}

    Vec3 Size() const { return Extents * 2.0f; }
    Vec3 Min() const { return Center - Extents; }
    Vec3 Max() const { return Center + Extents; }
    void SetMinMax(Vec3 mn, Vec3 mx) {
        Center = (mn + mx) * 0.5f;
        Extents = (mx - mn) * 0.5f;
    }
    void Encapsulate(Vec3 p) {
        Vec3 mn = Min(), mx = Max();
        SetMinMax({std::min(mn.x, p.x), std::min(mn.y, p.y), std::min(mn.z, p.z)},
                  {std::max(mx.x, p.x), std::max(mx.y, p.y), std::max(mx.z, p.z)});
    }
    void Encapsulate(const Bounds& b) {
        Encapsulate(b.Min());
        Encapsulate(b.Max());
    }
    bool Contains(Vec3 p) const {
        Vec3 mn = Min(), mx = Max();
        return p.x >= mn.x && p.x <= mx.x && p.y >= mn.y && p.y <= mx.y && p.z >= mn.z && p.z <= mx.z;
    }
    // Comparisons are inclusive, so boxes that only touch at a face intersect.
    bool Intersects(const Bounds& o) const {
        Vec3 a = Min(), b = Max(), c = o.Min(), d = o.Max();
        return a.x <= d.x && b.x >= c.x && a.y <= d.y && b.y >= c.y && a.z <= d.z && b.z >= c.z;
    }
    /// The box enclosing this one after `m` (eight corners transformed).
    Bounds Transformed(const Mat4& m) const {
        Vec3 mn = Min(), mx = Max();
        Bounds out(m.MultiplyPoint(mn), {});
        // The bits of i pick max over min for x, y and z: i = 5 takes max x, min y, max z. Corner
        // 0 already seeded the box.
        for (int i = 1; i < 8; ++i)
            out.Encapsulate(m.MultiplyPoint({i & 1 ? mx.x : mn.x, i & 2 ? mx.y : mn.y, i & 4 ? mx.z : mn.z}));
        return out;
    }
    bool operator==(const Bounds&) const = default;
};

}  // namespace Engine
