#include "engine/physics/RoundedBox.h"

#include <cmath>

namespace Engine::PhysicsDetail {

namespace {

/// Directions this close to parallel to an axis or an edge never cross it.
constexpr float Parallel = 1.0e-12f;
/// Headings this close to along a surface slide on it.
constexpr float Slide = 1.0e-4f;

Vec3 ToLocal(const std::array<Vec3, 3>& axes, Vec3 v) {
    return {Vec3::Dot(v, axes[0]), Vec3::Dot(v, axes[1]), Vec3::Dot(v, axes[2])};
}

Vec3 ToWorld(const std::array<Vec3, 3>& axes, Vec3 v) { return axes[0] * v.x + axes[1] * v.y + axes[2] * v.z; }

/// Both sides of an axis, or one when the core is flat on it (a sphere's core is a point).
int SideCount(float core) { return core > 0.0f ? 2 : 1; }
float Side(int index) { return index == 0 ? 1.0f : -1.0f; }

/// Signed distance from the local point `p` to the core grown by `rounding`, with the outward
/// normal of the nearest surface point. Inside the core the nearest face counts, as in the
/// sphere–box contact.
float LocalDistance(Vec3 core, float rounding, Vec3 p, Vec3& normal) {
    Vec3 outside;
    for (int i = 0; i < 3; ++i) outside[i] = p[i] - std::fmax(-core[i], std::fmin(core[i], p[i]));
    const float away = outside.Length();
    if (away > 0.0f) {
        normal = outside / away;
        return away - rounding;
    }
    int axis = 0;
    float depth = core[0] - std::fabs(p[0]);
    for (int i = 1; i < 3; ++i)
        if (float d = core[i] - std::fabs(p[i]); d < depth) {
            depth = d;
            axis = i;
        }
    normal = {};
    normal[axis] = p[axis] < 0.0f ? -1.0f : 1.0f;
    return -depth - rounding;
}

}  // namespace

float RoundedBox::Distance(Vec3 p, Vec3* normal) const {
    Vec3 n;
    const float d = LocalDistance(Core, Rounding, ToLocal(Axes, p - Center), n);
    if (normal) *normal = ToWorld(Axes, n);
    return d;
}

std::optional<RoundedBox::Contact> RoundedBox::Sweep(Vec3 start, Vec3 dir, float maxDistance, float radius) const {
    const Vec3 p = ToLocal(Axes, start - Center);
    const Vec3 d = ToLocal(Axes, dir);
    const float grown = Rounding + radius;
    auto contact = [&](float t, Vec3 localNormal) {
        const Vec3 normal = ToWorld(Axes, localNormal);
        return Contact{t, normal, start + dir * t - normal * radius};
    };

    Vec3 n;
    if (LocalDistance(Core, grown, p, n) <= Skin) {
        // A sphere sliding along a face keeps sliding: round-off in its heading is no touch.
        if (Vec3::Dot(d, n) >= -Slide) return std::nullopt;
        return contact(0.0f, n);
    }

    // Entering the core grown on every axis is a lower bound of the touch, and the touch
    // itself when the entry lies on a face.
    float enter = 0.0f, leave = maxDistance;
    int enterAxis = -1;
    for (int i = 0; i < 3; ++i) {
        const float extent = Core[i] + grown;
        if (std::fabs(d[i]) < Parallel) {
            if (std::fabs(p[i]) > extent) return std::nullopt;
            continue;
        }
        float t0 = (-extent - p[i]) / d[i], t1 = (extent - p[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > enter) {
            enter = t0;
            enterAxis = i;
        }
        leave = std::fmin(leave, t1);
        if (enter > leave) return std::nullopt;
    }
    if (enterAxis >= 0) {
        const Vec3 at = p + d * enter;
        bool onFace = true;
        for (int j = 0; j < 3; ++j)
            if (j != enterAxis && std::fabs(at[j]) > Core[j]) onFace = false;
        if (onFace) {
            Vec3 normal;
            normal[enterAxis] = at[enterAxis] < 0.0f ? -1.0f : 1.0f;
            return contact(enter, normal);
        }
    }

    // Near an edge or a corner: the first of the edge cylinders and corner spheres, which a
    // ray meets only on a rounded shape.
    float best = maxDistance;
    std::optional<Vec3> bestNormal;
    if (!(grown > 0.0f)) return std::nullopt;
    const float grown2 = grown * grown;
    for (int i = 0; i < 3; ++i) {
        const int j = (i + 1) % 3, k = (i + 2) % 3;
        const float a = d[j] * d[j] + d[k] * d[k];
        if (a < Parallel) continue;
        for (int sj = 0; sj < SideCount(Core[j]); ++sj)
            for (int sk = 0; sk < SideCount(Core[k]); ++sk) {
                const float wj = p[j] - Side(sj) * Core[j], wk = p[k] - Side(sk) * Core[k];
                const float b = wj * d[j] + wk * d[k];
                if (b >= 0.0f || wj * wj + wk * wk < grown2) continue;
                // From the nearest approach to the edge's axis, not from b² − ac: that loses
                // the digits that matter when the edge is far.
                const float nearest = -b / a;
                const float pj = wj + nearest * d[j], pk = wk + nearest * d[k];
                const float h2 = grown2 - (pj * pj + pk * pk);
                if (h2 < 0.0f) continue;
                const float t = std::fmax(0.0f, nearest - std::sqrt(h2 / a));
                if (t > best || std::fabs(p[i] + t * d[i]) > Core[i]) continue;
                best = t;
                Vec3 normal;
                normal[j] = (wj + t * d[j]) / grown;
                normal[k] = (wk + t * d[k]) / grown;
                bestNormal = normal;
            }
    }
    for (int sx = 0; sx < SideCount(Core.x); ++sx)
        for (int sy = 0; sy < SideCount(Core.y); ++sy)
            for (int sz = 0; sz < SideCount(Core.z); ++sz) {
                const Vec3 w = p - Vec3{Side(sx) * Core.x, Side(sy) * Core.y, Side(sz) * Core.z};
                const float b = Vec3::Dot(w, d);
                if (b >= 0.0f || Vec3::Dot(w, w) < grown2) continue;
                const Vec3 across = w - d * b;
                const float h2 = grown2 - Vec3::Dot(across, across);
                if (h2 < 0.0f) continue;
                const float t = std::fmax(0.0f, -b - std::sqrt(h2));
                if (t > best) continue;
                best = t;
                bestNormal = (w + d * t) / grown;
            }
    if (!bestNormal) return std::nullopt;
    return contact(best, *bestNormal);
}

}  // namespace Engine::PhysicsDetail
