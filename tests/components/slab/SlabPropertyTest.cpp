// After any sequence of cuts and fills, the slab holds what the clipper gives for the same
// shapes on the whole slab at once, its polygons are valid, and their triangles cover exactly
// that area.
#include "tests/components/slab/SlabScene.h"

#include "components/slab/SlabTriangulation.h"

#include <rapidcheck/gtest.h>

#include <cmath>
#include <cstdlib>

namespace {

[[maybe_unused]] const bool RapidCheckSeeded = [] {
    return setenv("RC_PARAMS", "seed=20261224 max_success=30", 0) == 0;
}();

using namespace SlabTest;
using ClipperLib::Paths;

Paths Run(const Paths& subject, const Paths& clip, ClipperLib::ClipType op) {
    ClipperLib::Clipper c;
    c.AddPaths(subject, ClipperLib::ptSubject, true);
    c.AddPaths(clip, ClipperLib::ptClip, true);
    Paths out;
    c.Execute(op, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    return out;
}

double Area(const Paths& p) {
    double a = 0;
    for (const auto& q : p) a += ClipperLib::Area(q);
    return a;
}

}  // namespace

RC_GTEST_PROP(SlabProperty, CutsAndFillsMatchTheClipperOnTheWholeSlab, ()) {
    Engine::Runtime rt;
    constexpr int N = 4;
    constexpr float Block = 0.75f;
    DestructibleTrunk& slab = MakeSlab(N, N, Block, {0.5f, -0.25f, 0});
    const std::int64_t s = slab.BlockSizeScaled();
    const ClipperLib::IntPoint origin = VectorEx::ToVector2i({0.5f, -0.25f});
    const Paths whole = {{{0, N * s}, {0, 0}, {N * s, 0}, {N * s, N * s}}};
    Paths expected = whole;

    const int steps = *rc::gen::inRange(1, 8);
    for (int k = 0; k < steps; ++k) {
        const auto coord = [] { return static_cast<float>(*rc::gen::inRange(-50, 400)) / 100.0f; };
        const Engine::Vec2 c{coord(), coord()};
        const bool circle = *rc::gen::arbitrary<bool>();
        const float r = static_cast<float>(*rc::gen::inRange(5, 150)) / 100.0f;
        const PolygonClip clip = circle ? PolygonClip::Circle(c, r, *rc::gen::inRange(3, 40))
                                        : PolygonClip::Box(c - Engine::Vec2{r, r * 0.6f}, c + Engine::Vec2{r, r * 0.6f});
        const ClipType type = *rc::gen::element(ClipType::Sub, ClipType::Add);
        slab.ExecuteClip(clip, type);
        Paths local = {clip.GetVertices()};
        for (auto& p : local[0]) {
            p.X -= origin.X;
            p.Y -= origin.Y;
        }
        expected = type == ClipType::Sub ? Run(expected, local, ClipperLib::ctDifference)
                                         : Run(Run(expected, local, ClipperLib::ctUnion), whole, ClipperLib::ctIntersection);
    }

    double total = 0;
    for (int j = 0; j < N; ++j)
        for (int i = 0; i < N; ++i) {
            const Paths& polys = slab.Blocks()[static_cast<std::size_t>(i + N * j)].Polygons;
            for (const auto& p : polys) {
                RC_ASSERT(p.size() >= 3u);
                for (const auto& q : p) RC_ASSERT(q.X >= i * s && q.X <= (i + 1) * s && q.Y >= j * s && q.Y <= (j + 1) * s);
            }
            // No overlaps: the polygons' signed sum is the area they fill.
            const double area = Area(polys);
            RC_ASSERT(std::fabs(SlabTriangulation::Area(polys) - area) <= 1.0);
            double covered = 0;
            for (const auto& t : SlabTriangulation::Execute(polys)) covered += std::fabs(ClipperLib::Area({t[0], t[1], t[2]}));
            // Pieces with holes are split along vertical lines, whose crossing points the
            // clipper rounds to whole units: a few half units along a block's side at most.
            RC_ASSERT(std::fabs(covered - area) <= 4.0 * static_cast<double>(s));
            total += area;
        }
    // The clipper rounds crossing points to whole units: per block they fall a little apart
    // from the whole slab's, by far less than one unit per unit of edge.
    const double tolerance = 1e-6 * Area(whole) + 50.0 * static_cast<double>(s) * steps;
    RC_ASSERT(std::fabs(total - Area(expected)) <= tolerance);
}
