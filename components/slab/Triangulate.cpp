#include "components/slab/Triangulate.h"

#include "engine/core/Error.h"

#include <string>

namespace {

// Cross products in a type wide enough to be exact: doubles for floats, 128 bits for the
// fixed-point coordinates.
struct FloatOps {
    using Point = Engine::Vec2;
    using Wide = double;
    static Wide X(Point p) { return p.x; }
    static Wide Y(Point p) { return p.y; }
};
struct FixedOps {
    using Point = ClipperLib::IntPoint;
    using Wide = __int128;
    static Wide X(Point p) { return p.X; }
    static Wide Y(Point p) { return p.Y; }
};

template <typename Ops>
typename Ops::Wide Cross(typename Ops::Point a, typename Ops::Point b, typename Ops::Point c) {
    return (Ops::X(b) - Ops::X(a)) * (Ops::Y(c) - Ops::Y(a)) - (Ops::Y(b) - Ops::Y(a)) * (Ops::X(c) - Ops::X(a));
}

template <typename Ops>
bool Contains(typename Ops::Point a, typename Ops::Point b, typename Ops::Point c, typename Ops::Point p) {
    // Clockwise triangle: p is inside or on an edge when it is right of or on every edge.
    return Cross<Ops>(a, b, p) <= 0 && Cross<Ops>(b, c, p) <= 0 && Cross<Ops>(c, a, p) <= 0;
}

template <typename Ops, typename Container>
std::vector<int> EarClip(const Container& v) {
    const int n = static_cast<int>(v.size());
    std::vector<int> out;
    if (n < 3) return out;
    if (n == 3) return {0, 1, 2};
    // Twice the signed area: positive is counter-clockwise, walked backwards.
    typename Ops::Wide area = 0;
    for (int i = 0; i < n; ++i) {
        const auto& p = v[i];
        const auto& q = v[(i + 1) % n];
        area += Ops::X(p) * Ops::Y(q) - Ops::X(q) * Ops::Y(p);
    }
    std::vector<int> remaining(n);
    for (int i = 0; i < n; ++i) remaining[i] = area > 0 ? n - 1 - i : i;
    out.reserve(static_cast<std::size_t>(n - 2) * 3);
    int misses = 0;  // corners tried since the last cut
    int corner = 0;
    while (remaining.size() > 3) {
        const int m = static_cast<int>(remaining.size());
        if (misses >= m)
            throw Engine::ArgumentError("Triangulate::Execute: the polygon of " + std::to_string(n) +
                                        " vertices is not simple; no ear is left with " + std::to_string(m) +
                                        " vertices remaining");
        corner %= m;
        const int ip = remaining[(corner + m - 1) % m], ic = remaining[corner], in = remaining[(corner + 1) % m];
        bool ear = Cross<Ops>(v[ip], v[ic], v[in]) <= 0;
        for (int k = 0; ear && k < m; ++k) {
            const int o = remaining[k];
            if (o == ip || o == ic || o == in) continue;
            // A vertex at the same place as a corner (a hole's bridge) does not block the cut.
            const auto& p = v[o];
            if ((Ops::X(p) == Ops::X(v[ip]) && Ops::Y(p) == Ops::Y(v[ip])) ||
                (Ops::X(p) == Ops::X(v[in]) && Ops::Y(p) == Ops::Y(v[in])))
                continue;
            ear = !Contains<Ops>(v[ip], v[ic], v[in], p);
        }
        if (!ear) {
            ++corner;
            ++misses;
            continue;
        }
        out.insert(out.end(), {ip, ic, in});
        remaining.erase(remaining.begin() + corner);
        misses = 0;
        corner = corner == 0 ? 0 : corner - 1;
    }
    out.insert(out.end(), {remaining[0], remaining[1], remaining[2]});
    return out;
}

}  // namespace

std::vector<int> Triangulate::Execute(std::span<const Engine::Vec2> vertices) { return EarClip<FloatOps>(vertices); }

std::vector<int> Triangulate::Execute(const ClipperLib::Path& vertices) { return EarClip<FixedOps>(vertices); }

bool Triangulate::TriangleIsClockwise(Engine::Vec2 a, Engine::Vec2 b, Engine::Vec2 c) {
    return Cross<FloatOps>(a, b, c) <= 0;
}

bool Triangulate::TriangleContainsPoint(Engine::Vec2 a, Engine::Vec2 b, Engine::Vec2 c, Engine::Vec2 p) {
    return Contains<FloatOps>(a, b, c, p);
}
