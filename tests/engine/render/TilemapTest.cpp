/*
 * Checks a tilemap from its cells through world coordinates to the quads built for drawing, and
 * does the same for live particles. Cell lookups go through the cell size and the object's
 * transform, and the geometry builders turn each tile or particle into four vertices.
 */
#include "engine/animation/ParticleSystem.h"
#include "engine/core/Error.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/desktop/ParticleGeometry.h"
#include "engine/desktop/TilemapGeometry.h"
#include "engine/render/Tile.h"
#include "engine/render/Tilemap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace TilemapTests {

using namespace Engine;

// Member order matters: the Runtime must exist before the object is created, and the object before
// the map is added to it.
class TilemapTest : public ::testing::Test {
protected:
    Runtime runtime;
    SceneObject* object = SceneObject::Create("Map");
    Tilemap& map = object->AddComponent<Tilemap>();
    std::shared_ptr<Tile> red = std::make_shared<Tile>(Color::Red());
};

TEST_F(TilemapTest, CellsHoldTilesAndTheBoundsEncloseThem) {
    EXPECT_EQ(map.CellBounds().CellCount(), 0);
    map.SetTile({2, 1}, red);
    map.SetTile({-1, 3}, red);
    EXPECT_EQ(map.GetTile({2, 1}), red);
    EXPECT_EQ(map.GetTile({0, 0}), nullptr);
    // Bounds are a minimum and a size. Columns -1 to 2 make 4 and rows 1 to 3 make 3, with both
    // end cells counted.
    EXPECT_EQ(map.CellBounds(), (BoundsInt{{-1, 1, 0}, {4, 3, 1}}));
    // Setting a null tile empties the cell, so the count falls as well.
    map.SetTile({-1, 3}, nullptr);
    EXPECT_FALSE(map.HasTile({-1, 3}));
    EXPECT_EQ(map.TileCount(), 1);
}

TEST_F(TilemapTest, CellsMapToPlacesThroughTheCellSizeAndTheTransform) {
    map.SetCellSize({0.5f, 2, 0});
    object->GetTransform().SetPosition({10, 0, 0});
    // 10 + 2 * 0.5 = 11 across and 1 * 2 = 2 up: the cell's lower-left corner, not its centre.
    EXPECT_EQ(map.CellToWorld({2, 1}), (Vec3{11, 2, 0}));
    EXPECT_EQ(map.WorldToCell({11.2f, 2.5f, 0}), (Vec3Int{2, 1, 0}));
    // Cells are found by rounding down: (9.9 - 10) / 0.5 = -0.2 belongs to cell -1. Truncating
    // would wrongly give 0.
    EXPECT_EQ(map.WorldToCell({9.9f, -0.1f, 0}), (Vec3Int{-1, -1, 0}));
    map.SetTile({0, 0}, red);
    map.SetTile({1, 1}, red);
    EXPECT_EQ(map.WorldBounds().Min(), (Vec3{10, 0, 0}));
    // The far corner of cell (1, 1) counts: 10 + 2 * 0.5 = 11 and 2 * 2 = 4.
    EXPECT_EQ(map.WorldBounds().Max(), (Vec3{11, 4, 0}));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Zero or negative x and y are refused, and so is NaN on either x or z, while a z of 0 was
    // accepted above. A refused size leaves the old one in place.
    for (Vec3 bad : {Vec3{0, 1, 0}, Vec3{1, -1, 0}, Vec3{nan, 1, 0}, Vec3{1, 1, nan}})
        EXPECT_THROW(map.SetCellSize(bad), ArgumentOutOfRangeError);
    EXPECT_EQ(map.CellSize(), (Vec3{0.5f, 2, 0}));
}

TEST_F(TilemapTest, TheGeometryHasOneTintedQuadPerTile) {
    map.SetColor({1, 0.5f, 1, 1});
    map.SetTile({0, 0}, red);
    map.SetTile({3, 2}, std::make_shared<Tile>(Color::White()));
    const Geometry g = TilemapGeometry::Build(map);
    ASSERT_EQ(g.Vertices.size(), 8u);
    EXPECT_EQ(g.Indices.size(), 12u);
    // Red times the map colour is still red, as its green is already 0. The white tile below is
    // the one that reveals the tint.
    EXPECT_EQ(g.Vertices[0].Tint, Color::Red());
    EXPECT_EQ(g.Vertices[4].Position, (Vec3{3, 2, 0}));
    EXPECT_EQ(g.Vertices[6].Position, (Vec3{4, 3, 0}));
    EXPECT_EQ(g.Vertices[4].Tint, (Color{1, 0.5f, 1, 1}));
}

TEST(ParticleDrawing, LiveSystemsAreListedAndDrawnAsOneQuadPerParticle) {
    Runtime runtime;
    SceneObject* o = SceneObject::Create("Fx");
    o->GetTransform().SetPosition({1, 2, 0});
    auto& ps = o->AddComponent<ParticleSystem>();
    // With no speed the particles stay where they were emitted, so their positions can be compared
    // with the emitter.
    ps.Settings().StartSpeed = 0.0f;
    ps.Emit(3);
    ASSERT_EQ(ParticleSystem::All().size(), 1u);
    const Geometry g = ParticleGeometry::Build(ps, Vec3::Right(), Vec3::Up());
    ASSERT_EQ(g.Vertices.size(), 12u);
    // Vertices 0 and 2 are opposite corners of a quad, so their mean is its centre.
    const Vec3 centre = (g.Vertices[0].Position + g.Vertices[2].Position) * 0.5f;
    EXPECT_NEAR(Vec3::Distance(centre, {1, 2, 0}), 0.0f, 1.01f);  // inside the emitter's radius
    EXPECT_NEAR(g.Vertices[2].Position.x - g.Vertices[0].Position.x, ps.Particles()[0].Size, 1e-5f);
    o->SetActive(false);
    EXPECT_TRUE(ParticleSystem::All().empty());
}

}  // namespace TilemapTests
