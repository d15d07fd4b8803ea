/*
 * Checks the slab from the bottom up: fixed-point conversion and triangulation first, then whole
 * slabs that are created, cut, filled and destroyed. The scene tests start a Runtime before they
 * make a slab, apply clips directly or through a circle clipper component, and compare three views
 * of the result: polygon areas, mask texels and update callbacks. Circles are polygons with few
 * sides, so their areas are compared to the true circle with a tolerance.
 */
#include "tests/components/slab/SlabScene.h"

#include "components/slab/CircleClipper.h"
#include "components/slab/DestructibleTerrainManager.h"
#include "components/slab/SlabTriangulation.h"
#include "engine/core/Error.h"
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace SlabTest;
using Engine::Vec2;

TEST(SlabFixedPoint, TruncatesTowardZeroAndRefusesWhatTheClipperCannotHold) {
    struct Case {
        float in;
        std::int64_t out;
    };
    // One unit is 100000 steps. -0.0000151 becomes -1.51 and must give -1, where rounding down or
    // to the nearest would give -2.
    const Case cases[] = {
        {1.5f, 150000},       {-1.5f, -150000},   {0.000009f, 0},  {-0.000009f, 0},
        {-0.0000151f, -1},    {2.00001f, 200001}, {0, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(VectorEx::ToFixed(c.in), c.out) << c.in;
    EXPECT_EQ(VectorEx::ToVector2f({150000, -250000}), Vec2(1.5f, -2.5f));
    EXPECT_EQ(VectorEx::ToVector3f({150000, -250000}).z, 0.0f);
    // 1e14 × 100000 is 1e19, beyond the largest 64-bit integer of about 9.22e18. NaN and infinity
    // have no integer value at all.
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 1e14f, -1e14f})
        EXPECT_THROW(VectorEx::ToFixed(bad), Engine::OverflowError) << bad;
}

TEST(SlabTriangulate, EarClipsSimplePolygonsAndStopsOnOthers) {
    auto area = [](const std::vector<Vec2>& v, const std::vector<int>& t) {
        double a = 0;
        for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
            Vec2 p = v[t[i]], q = v[t[i + 1]], r = v[t[i + 2]];
            // Negative for a clockwise turn: (0, 0), (0, 1), (1, 0) gives -1, which adds an area
            // of 0.5. Zero is let through for flat triangles.
            const double cross = (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
            EXPECT_LE(cross, 0) << "every triangle turns clockwise";
            a += -cross / 2;
        }
        return a;
    };
    struct Case {
        const char* what;
        std::vector<Vec2> polygon;
        std::size_t triangles;
        double area;
    };
    // A simple polygon of n points gives n - 2 triangles, collinear points included: the L has 6
    // points and 4 triangles, and its area is the 2 × 2 square less one unit corner.
    const Case cases[] = {
        {"a triangle is 0, 1, 2", {{0, 0}, {0, 1}, {1, 0}}, 1, 0.5},
        {"a clockwise square", {{0, 0}, {0, 2}, {2, 2}, {2, 0}}, 2, 4},
        {"a counter-clockwise square is walked the other way", {{0, 0}, {2, 0}, {2, 2}, {0, 2}}, 2, 4},
        {"an L with a reflex corner", {{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}}, 4, 3},
        {"collinear points on an edge", {{0, 0}, {0, 1}, {0, 2}, {2, 2}, {2, 0}}, 3, 4},
        {"fewer than three points give nothing", {{0, 0}, {1, 1}}, 0, 0},
    };
    for (const Case& c : cases) {
        const auto t = Triangulate::Execute(c.polygon);
        EXPECT_EQ(t.size(), c.triangles * 3) << c.what;
        // Only a lone triangle has its exact indices pinned. For larger polygons the order in
        // which ears are cut is left open, and count and area decide.
        if (c.triangles == 1 && c.polygon.size() == 3) {
            EXPECT_EQ(t, (std::vector<int>{0, 1, 2})) << c.what;
        }
        EXPECT_NEAR(area(c.polygon, t), c.area, 1e-9) << c.what;
    }
    // Not simple: the work is bounded, one vertex per cut and one round without an ear at most.
    // A flat polygon has no ear at all and ends with the error; crossing ones end either way.
    EXPECT_THROW(Triangulate::Execute(std::vector<Vec2>{{0, 0}, {1, 0}, {2, 0}, {3, 0}}), Engine::ArgumentError);
    const std::vector<std::vector<Vec2>> crossing = {
        {{0, 0}, {2, 2}, {2, 0}, {0, 2}},
        {{0, 0}, {0, 3}, {3, 3}, {3, 1}, {-1, 1}, {-1, 2}, {4, 2}, {4, 0}},
    };
    for (const auto& p : crossing) {
        try {
            // One triangle per vertex cut off allows at most n - 2 of them: 6 indices for the
            // four-point outline, 18 for the eight-point one.
            EXPECT_LE(Triangulate::Execute(p).size(), (p.size() - 2) * 3);
        } catch (const Engine::ArgumentError&) {
        }
    }
}

TEST(Slab, CreationBuildsBlocksFaceAndWalls) {
    Engine::Runtime rt;
    DestructibleTrunk& slab = MakeSlab(4, 3, 0.5f, {1, 2, 0});
    EXPECT_EQ(slab.Size(), Vec2(4, 3));
    EXPECT_FLOAT_EQ(slab.Width(), 2);
    EXPECT_FLOAT_EQ(slab.Height(), 1.5f);
    EXPECT_EQ(slab.BlockSizeScaled(), 50000);
    ASSERT_EQ(slab.Blocks().size(), 12u);
    const DestructibleBlock& b = slab.Blocks()[1 + 4 * 2];  // (1, 2)
    // Blocks are stored row by row, so (1, 2) is index 9. Its outline is relative to the slab: x
    // from 0.5 to 1 and y from 1 to 1.5, without the object's position (1, 2). It turns
    // counter-clockwise, which makes its area positive.
    EXPECT_EQ(b.Polygons, (ClipperLib::Paths{{{50000, 150000}, {50000, 100000}, {100000, 100000}, {100000, 150000}}}));
    // Each block brings 8 wall vertices and four quads of 6 indices: 96 and 288 for the twelve
    // blocks.
    EXPECT_EQ(slab.EdgeMesh()->Vertices().size(), 12u * 8u);
    EXPECT_EQ(slab.EdgeMesh()->Triangles().size(), 12u * 4u * 6u);
    EXPECT_EQ(slab.FaceMesh()->Triangles(), (std::vector<int>{0, 1, 3, 3, 1, 2}));
    ASSERT_NE(slab.FaceVisual(), nullptr);
    EXPECT_EQ(slab.EdgeVisual()->Name(), "EdgeVisual");
    EXPECT_EQ(CutTexels(slab), 0);
    EXPECT_EQ(DestructibleTerrainManager::Instance().Subjects().size(), 1u);
    // The slab must leave the manager's list together with its object, while the runtime is still
    // alive.
    Engine::SceneObject::DestroyNow(&slab.Owner());
    EXPECT_TRUE(DestructibleTerrainManager::Instance().Subjects().empty());
}

TEST(Slab, ACutAcrossABlockBorderTakesFromBothAndStaysInEachBlock) {
    Engine::Runtime rt;
    DestructibleTrunk& slab = MakeSlab(4, 4, 1, {});
    int updates = 0;
    slab.OnMeshUpdate().Add(Engine::Delegate<void()>([&] { ++updates; }));
    // The centre lies on the border x = 2 between columns 1 and 2. The radius also reaches
    // slightly into rows 0 and 2, from y = 0.9 to 2.1, but not into block (0, 0).
    const auto circle = PolygonClip::Circle({2, 1.5f}, 0.6f);
    slab.ExecuteClip(circle, ClipType::Sub);
    // One clip raises one update, however many blocks it changes.
    EXPECT_EQ(updates, 1);
    EXPECT_LT(BlockArea(slab.Blocks()[1 + 4 * 1]), 1.0 - 0.1);
    EXPECT_LT(BlockArea(slab.Blocks()[2 + 4 * 1]), 1.0 - 0.1);
    EXPECT_DOUBLE_EQ(BlockArea(slab.Blocks()[0]), 1.0);
    // The 24-sided polygon covers about 1.118 against the circle's 1.131, so the 0.03 leaves room
    // for that difference.
    EXPECT_NEAR(SlabArea(slab), 16 - 3.14159 * 0.36, 0.03);
    const std::int64_t s = slab.BlockSizeScaled();
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i)
            for (const auto& poly : slab.Blocks()[static_cast<std::size_t>(i + 4 * j)].Polygons)
                for (const auto& p : poly) {
                    // The bounds are inclusive because neighbouring blocks share their border.
                    EXPECT_TRUE(p.X >= i * s && p.X <= (i + 1) * s && p.Y >= j * s && p.Y <= (j + 1) * s);
                }
    // The mask: cut at the centre (texture space = slab space), whole far away.
    const Engine::Texture2D& mask = slab.FaceRenderer()->GetRenderTexture()->Pixels();
    // 1024 texels span 4 units, so one unit is 256 texels and the centre (2, 1.5) falls on (512,
    // 384).
    EXPECT_LT(mask.GetPixel(512, 384).a, 0.5f);
    EXPECT_GT(mask.GetPixel(100, 900).a, 0.5f);
    // The radius is 153.6 texels, about 74,100 texels of area. The 5% covers the missing slivers
    // of the polygon and the rasterised rim.
    const double texels = 3.14159 * std::pow(0.6 / 4 * 1024, 2);
    EXPECT_NEAR(CutTexels(slab), texels, texels * 0.05);

    // Add over the cut puts back only what lies inside the touched squares.
    slab.ExecuteClip(PolygonClip::Circle({2, 1.5f}, 0.9f), ClipType::Add);
    // Even at the middle of its sides the fill reaches about 0.89 from the centre, so it covers
    // the whole cut of 0.6. Material that was still there is not counted twice, so the area
    // returns to exactly the full 16.
    EXPECT_NEAR(SlabArea(slab), 16, 1e-6);
    EXPECT_EQ(CutTexels(slab), 0);
}

TEST(Slab, ClipsOutsideTheSlabChangeAndPaintNothing) {
    struct Case {
        const char* what;
        Vec2 lo, hi;
    };
    // The slab spans (10, 10) to (14, 14) in blocks of 1.
    const Case cases[] = {
        {"far left", {0, 11}, {2, 12}},
        {"just left, less than a block away", {9.2f, 11}, {9.8f, 12}},
        {"just below, less than a block away", {11, 9.1f}, {12, 9.9f}},
        {"right", {14.5f, 11}, {15, 12}},
        {"above", {11, 14.01f}, {12, 15}},
    };
    // Every case gets its own runtime and slab, so a wrong change cannot carry over into the next.
    // The near cases matter because offsets of -0.8 and -0.2 blocks both truncate to column 0,
    // although they lie outside.
    for (const Case& c : cases) {
        Engine::Runtime rt;
        DestructibleTrunk& slab = MakeSlab(4, 4, 1, {10, 10, 0});
        int updates = 0;
        slab.OnMeshUpdate().Add(Engine::Delegate<void()>([&] { ++updates; }));
        slab.ExecuteClip(PolygonClip::Box(c.lo, c.hi), ClipType::Sub);
        EXPECT_EQ(updates, 0) << c.what;
        EXPECT_EQ(CutTexels(slab), 0) << c.what;
        EXPECT_DOUBLE_EQ(SlabArea(slab), 16) << c.what;
    }
}

TEST(Slab, ACircleClipperCutsOnItsFirstFrameOnly) {
    Engine::Runtime rt;
    DestructibleTrunk& slab = MakeSlab(4, 4, 1, {});
    Engine::SceneObject* o = Engine::SceneObject::Create("Cutter");
    o->GetTransform().SetPosition({1, 1, 0});
    auto& clipper = o->AddComponent<CircleClipper>(0.5f, 36);
    EXPECT_EQ(clipper.GetVertices().size(), 36u);
    // The centre is (1, 1) and the radius 0.5, so the first point is (1, 0.5).
    EXPECT_EQ(clipper.GetVertices()[0], (ClipperLib::IntPoint{100000, 50000}));  // from the bottom
    EXPECT_EQ(clipper.GetMesh()->Triangles().size(), 34u * 3u);
    rt.Tick(1.0f / 60);
    const double once = SlabArea(slab);
    EXPECT_NEAR(once, 16 - 3.14159 * 0.25, 0.01);
    // The new place is untouched material, so a second cut there would show as lost area.
    o->GetTransform().SetPosition({3, 3, 0});
    rt.Tick(1.0f / 60);
    EXPECT_DOUBLE_EQ(SlabArea(slab), once);
    EXPECT_THROW(CircleClipper(0.5f, 2), Engine::ArgumentOutOfRangeError);
}

TEST(SlabTriangulation, CoversPiecesWithHoles) {
    const ClipperLib::Paths ring = {
        {{0, 0}, {0, 1000}, {1000, 1000}, {1000, 0}},
        {{200, 200}, {400, 200}, {400, 400}, {200, 400}},  // a hole (opposite turn)
        {{600, 600}, {800, 600}, {800, 800}, {600, 800}},
    };
    double covered = 0;
    for (const auto& t : SlabTriangulation::Execute(ring)) covered += std::fabs(ClipperLib::Area({t[0], t[1], t[2]}));
    // Summing absolute areas makes overlapping triangles show as too much and gaps as too little:
    // 1,000,000 less two holes of 40,000 is 920,000.
    EXPECT_DOUBLE_EQ(covered, 1000.0 * 1000 - 2 * 200 * 200);
    // The outer ring turns clockwise here, unlike the blocks' own outlines, and the area must
    // still come out positive.
    EXPECT_DOUBLE_EQ(SlabTriangulation::Area(ring), covered);
}
