/*
 * Checks the math behind the desktop window: fitting a fixed logical screen into windows of other
 * sizes, and building the unit meshes.
 */
#include "engine/desktop/Letterbox.h"
#include "engine/desktop/PrimitiveGeometry.h"
#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

using namespace Engine;

TEST(Letterbox, FitsThePortraitScreenAndMapsPointers) {
    struct Case {
        Vec2 window;
        Rect viewport;
    };
    // At 1440x1320 the height allows a scale of 1, so the 720 wide viewport leaves 720 over, 360
    // on each side.
    const Case cases[] = {
        {{720, 1320}, {0, 0, 720, 1320}},
        {{1440, 1320}, {360, 0, 720, 1320}},  // bars left and right
        {{720, 2640}, {0, 660, 720, 1320}},   // bars above and below
        {{360, 660}, {0, 0, 360, 660}},
    };
    for (const Case& c : cases) {
        Letterbox box = Letterbox::Fit({720, 1320}, c.window);
        EXPECT_EQ(box.Viewport, c.viewport) << c.window.x << "x" << c.window.y;
        // The window's top-left corner of the viewport is the logical top-left (0, 1320).
        Vec2 topLeft{c.viewport.x, c.window.y - c.viewport.YMax()};
        // topLeft counts y down from the window's top, the viewport up from its bottom: at
        // 720x2640 that is 2640 - (660 + 1320) = 660.
        Vec2 p = box.WindowToLogical(topLeft, c.window);
        EXPECT_NEAR(p.x, 0, 1e-3);
        EXPECT_NEAR(p.y, 1320, 1e-3);
    }
    EXPECT_EQ(Letterbox::Fit({720, 1320}, {0, 0}).Viewport, Rect(0, 0, 0, 0));
}

TEST(PrimitiveGeometry, UnitShapesWithValidIndicesAndUnitNormals) {
    for (MeshShape s : {MeshShape::Box, MeshShape::Sphere, MeshShape::Cylinder, MeshShape::Quad}) {
        Geometry g = PrimitiveGeometry::Build(s);
        // Without this, an empty mesh would pass the loops below unchecked.
        ASSERT_FALSE(g.Indices.empty());
        EXPECT_EQ(g.Indices.size() % 3, 0u);
        for (std::uint32_t i : g.Indices) ASSERT_LT(i, g.Vertices.size());
        for (const auto& v : g.Vertices) {
            EXPECT_NEAR(v.Normal.Length(), 1.0f, 1e-4f);
            // Half a unit either way from the origin: each shape fits a cube of side 1, give or
            // take rounding.
            for (int k = 0; k < 3; ++k) EXPECT_LE(std::fabs(v.Position[k]), 0.5f + 1e-5f);
        }
    }
}
