/*
 * Exercises static helper classes that work on tilemaps, bounds, particle systems, materials,
 * textures and path outlines. The scene tests build a Runtime first, hang components on scene
 * objects, then call the helpers and compare with values worked out by hand. The tilemap tests
 * reach the helpers in two ways: directly on a Tilemap, and through the ITilemap view a tile
 * receives in its own refresh callback. The material, texture and outline tests need no Runtime,
 * since they work on plain objects.
 */
#include "engine/animation/ParticleSystem.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/ITilemap.h"
#include "engine/render/Tile.h"
#include "engine/render/Tilemap.h"
#include "utility/render/MaterialExtension.h"
#include "utility/render/MeshExtension.h"
#include "utility/render/ParticleExtension.h"
#include "utility/render/PathOutline.h"
#include "utility/render/RangeCurveExtension.h"
#include "utility/render/RendererExtension.h"
#include "utility/render/TextureExtension.h"
#include "utility/render/TilemapExtension.h"

#include <gtest/gtest.h>

#include <limits>

namespace RenderExtensionTests {

using namespace Orlo::Extension;
using namespace Engine;

// Adds nothing to Tile but a distinct type, so that GetUsedTiles<Marked> has something to filter
// on.
class Marked : public Tile {
public:
    using Tile::Tile;
};

TEST(TilemapExtension, UsedTilesComeInTheBoundsOrderAndTilesCompareByIdentityOrComparer) {
    Runtime runtime;
    auto& map = SceneObject::Create("Map")->AddComponent<Tilemap>();
    auto plain = std::make_shared<Tile>(Color::Red());
    auto marked = std::make_shared<Marked>(Color::Red());
    // The farther cell is set first, so the order checked below cannot come from the order of
    // insertion: x runs within y, which puts (0, 0, 0) before (2, 1, 0).
    map.SetTile({2, 1, 0}, marked);
    map.SetTile({0, 0, 0}, plain);
    std::vector<Vec3Int> cells;
    for (const auto& [cell, tile] : TilemapExtension::GetUsedTiles(map)) cells.push_back(cell);
    EXPECT_EQ(cells, (std::vector<Vec3Int>{{0, 0, 0}, {2, 1, 0}}));
    const auto typed = TilemapExtension::GetUsedTiles<Marked>(map);
    ASSERT_EQ(typed.size(), 1u);
    EXPECT_EQ(typed[0].first, (Vec3Int{2, 1, 0}));
    EXPECT_TRUE(TilemapExtension::IsTile(map, {0, 0, 0}, plain.get()));
    EXPECT_FALSE(TilemapExtension::IsTile(map, {2, 1, 0}, plain.get()));
    // Both tiles are red but are different objects. The plain comparison above tells them apart,
    // while this comparer makes them equal. The null checks come first because a cell or the tile
    // asked about may be empty.
    const TileComparer sameColour = [](const TileBase* a, const TileBase* b) {
        return a && b && a->TileColor() == b->TileColor();
    };
    EXPECT_TRUE(TilemapExtension::IsTile(map, {2, 1, 0}, plain.get(), sameColour));
    TilemapExtension::ClearTile(map, {0, 0, 0});
    // Asking for a null tile is how an empty cell is recognised.
    EXPECT_TRUE(TilemapExtension::IsTile(map, {0, 0, 0}, nullptr));
}

/// Clears the cells beside it and records what its callback saw of the map.
class Eraser : public Tile {
public:
    using Tile::Tile;
    std::vector<Vec3Int> Seen;
    // Counts the callbacks; a count above 1 would mean that the changes made in RefreshTile had
    // called it again.
    int Calls = 0;
    bool SawItself = false;
    void RefreshTile(Vec3Int cell, ITilemap& map) override {
        ++Calls;
        // The map must already hold this tile when the callback runs, otherwise the lookup would
        // find the old tile of the cell.
        SawItself = TilemapExtension::IsTile(map, cell, this);
        for (Vec3Int side : {Vec3Int{cell.x - 1, cell.y, cell.z}, Vec3Int{cell.x + 1, cell.y, cell.z}})
            TilemapExtension::ClearTile(map, side);
        // A change from inside a callback calls no callback: this is not called again.
        map.SetTile({cell.x, cell.y + 5, cell.z}, map.GetTile(cell));
        // Taken after the changes, so Seen holds the map as the callback left it and not as it
        // found it.
        Seen.clear();
        for (const auto& [c, tile] : TilemapExtension::GetUsedTiles(map)) Seen.push_back(c);
    }
};

TEST(TilemapExtension, TileCallbacksReadAndChangeTheirMapThroughItsView) {
    Runtime runtime;
    auto& map = SceneObject::Create("Map")->AddComponent<Tilemap>();
    auto plain = std::make_shared<Tile>(Color::Blue());
    for (int x = 0; x < 4; ++x) map.SetTile({x, 0, 0}, plain);
    auto eraser = std::make_shared<Eraser>(Color::Red());
    // Replaces the plain tile at x = 1. The callback then clears x = 0 and x = 2 and puts the same
    // tile at (1, 5, 0), so of the row 0 to 3 only 1 and 3 remain.
    map.SetTile({1, 0, 0}, eraser);
    EXPECT_EQ(eraser->Calls, 1);
    EXPECT_TRUE(eraser->SawItself);
    EXPECT_EQ(eraser->Seen, (std::vector<Vec3Int>{{1, 0, 0}, {3, 0, 0}, {1, 5, 0}}));
    EXPECT_EQ(map.TileCount(), 3);
    ITilemap view(map);
    // One Eraser object fills two cells, and both are listed: the result goes by cell, not by
    // distinct tile.
    EXPECT_EQ(TilemapExtension::GetUsedTiles<Eraser>(view).size(), 2u);
    EXPECT_EQ(&view.Component(), &map);
    // The second parameter is ignored. The comparer gets the tile of the cell first and the tile
    // asked about second, so it still runs, and can match, when the latter is null.
    const TileComparer blue = [](const TileBase* a, const TileBase*) { return a && a->TileColor() == Color::Blue(); };
    EXPECT_TRUE(TilemapExtension::IsTile(view, {3, 0, 0}, nullptr, blue));
    EXPECT_FALSE(TilemapExtension::IsTile(view, {3, 0, 0}, eraser.get()));
    // A callback that clears its own cell leaves the map without it and nothing dangling.
    class Vanishing : public Tile {
    public:
        using Tile::Tile;
        void RefreshTile(Vec3Int cell, ITilemap& m) override { TilemapExtension::ClearTile(m, cell); }
    };
    // The test keeps no pointer to this tile, so once the callback has cleared the cell nothing
    // here keeps it alive.
    map.SetTile({7, 7, 0}, std::make_shared<Vanishing>(Color::Green()));
    EXPECT_FALSE(map.HasTile({7, 7, 0}));
}

TEST(BoundsExtension, ChildBoundsMeetTheParentsInWorldSpace) {
    Runtime runtime;
    SceneObject* parent = SceneObject::Create("Parent");
    parent->GetTransform().SetPosition({10, 0, 0});
    SceneObject* child = SceneObject::Create("Child", &parent->GetTransform());
    child->GetTransform().SetLocalPosition({0, 5, 0});
    child->GetTransform().SetLocalScale({2, 2, 2});
    auto& filter = parent->AddComponent<MeshFilter>();
    filter.SetMesh(Mesh::Box());
    child->AddComponent<MeshFilter>().SetMesh(Mesh::Box());
    // The child's unit box, 2 wide, centred at (10, 5, 0) in the world: not at (0, 0, 0),
    // where its own local box would put it if spaces were mixed.
    const Bounds meshes = MeshExtension::GetBounds(filter, true);
    // The parent's box spans 9.5 to 10.5 in x and -0.5 to 0.5 in y and z. The child's spans 9 to
    // 11, 4 to 6 and -1 to 1. Their union is (9, -0.5, -1) to (11, 6, 1).
    EXPECT_EQ(meshes.Min(), (Vec3{9, -0.5f, -1}));
    EXPECT_EQ(meshes.Max(), (Vec3{11, 6, 1}));
    auto& r = parent->AddComponent<MeshRenderer>();
    child->AddComponent<MeshRenderer>();
    const Bounds drawn = RendererExtension::GetBounds(r, true);
    EXPECT_EQ(drawn.Min(), meshes.Min());
    EXPECT_EQ(drawn.Max(), meshes.Max());
    // Without children just the parent's own box counts, still placed in the world at x = 10.
    EXPECT_EQ(MeshExtension::GetBounds(filter, false).Center, (Vec3{10, 0, 0}));
}

TEST(ParticleExtension, DurationFollowsEmissionLoopingAndTheCurveExtremes) {
    Runtime runtime;
    SceneObject* o = SceneObject::Create("Fx");
    auto& ps = o->AddComponent<ParticleSystem>();
    ParticleSettings& s = ps.Settings();
    s.Looping = false;
    s.Duration = 2;
    // The larger end counts even though it is given first: 0.5 delay plus 3, the highest lifetime
    // key, makes 3.5. The Duration of 2 is not added on top.
    s.StartDelay = MinMaxCurve::Between(0.5f, 0.25f);
    s.StartLifetime = MinMaxCurve::OfCurve(KeyCurve({{0, 1}, {1, 3}}), 10);  // keys, not × multiplier
    EXPECT_FLOAT_EQ(ParticleExtension::GetDuration(ps), 3.5f);
    s.RateOverTime = 0.0f;
    // A Duration longer than the expected 3.5 shows that it plays no part once the rate is zero.
    s.Duration = 9;
    EXPECT_FLOAT_EQ(ParticleExtension::GetDuration(ps), 3.5f);  // bursts only: delay + lifetime
    s.Looping = true;
    EXPECT_FLOAT_EQ(ParticleExtension::GetDuration(ps), -1);
    // Looping is still on, so the 0 below shows that disabled emission is decided before looping,
    // which would give -1.
    s.EmissionEnabled = false;
    EXPECT_FLOAT_EQ(ParticleExtension::GetDuration(ps), 0);
    EXPECT_FLOAT_EQ(ParticleExtension::GetParticleDuration(*SceneObject::Create("Empty")), -1);
    // The keys of both curves are searched: 4, 2 and 7 give 2, from the second curve.
    EXPECT_FLOAT_EQ(RangeCurveExtension::GetMinValue(MinMaxCurve::BetweenCurves(KeyCurve({{0, 4}}), KeyCurve({{0, 2}, {1, 7}}))), 2);
    // With no keys to look at, the maximum is the lowest finite float, so callers must expect it
    // for an empty curve.
    EXPECT_FLOAT_EQ(RangeCurveExtension::GetMaxValue(MinMaxCurve::OfCurve(KeyCurve{})), -std::numeric_limits<float>::max());
}

TEST(MaterialExtension, RenderingModesSetBlendQueueAndKeywords) {
    Material m;
    MaterialExtension::SetRenderingMode(m, RenderingMode::Cutout);
    EXPECT_EQ(m.RenderQueue(), 2450);
    EXPECT_TRUE(m.IsKeywordEnabled("_ALPHATEST_ON"));
    EXPECT_EQ(MaterialExtension::GetRenderingMode(m), 1);
    MaterialExtension::SetRenderingMode(m, RenderingMode::Fade);
    EXPECT_FALSE(m.IsKeywordEnabled("_ALPHATEST_ON"));
    EXPECT_TRUE(m.IsKeywordEnabled("_ALPHABLEND_ON"));
    EXPECT_FLOAT_EQ(m.GetFloat("_SrcBlend"), 5);
    EXPECT_FLOAT_EQ(m.GetFloat("_DstBlend"), 10);
    // The mode is also taken as a plain number, and 7 reads back unchanged instead of being
    // clamped.
    MaterialExtension::SetRenderingMode(m, 7);
    EXPECT_EQ(MaterialExtension::GetRenderingMode(m), 7);
    EXPECT_EQ(m.RenderQueue(), 3000);
    // The mode is read back from the "_Mode" float. Converting NaN to an integer is undefined in
    // C++, so it has to be caught and read as 0.
    m.SetFloat("_Mode", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(MaterialExtension::GetRenderingMode(m), 0);
}

TEST(TextureExtension, RotatingTurnsAQuarterEitherWay) {
    Texture2D t(2, 1);
    t.SetPixel(0, 0, Color::Red());
    t.SetPixel(1, 0, Color::Blue());
    const auto cw = TextureExtension::Rotate(t, true);
    ASSERT_EQ(cw->Width(), 1);
    ASSERT_EQ(cw->Height(), 2);
    // Row 0 is the bottom one: turned clockwise, the left pixel (red) goes to the top and the
    // right one (blue) to the bottom.
    EXPECT_EQ(cw->GetPixel(0, 0), Color::Blue());
    EXPECT_EQ(cw->GetPixel(0, 1), Color::Red());
    // Starts from the same texture again, which also shows that the first call left its source as
    // it was.
    const auto ccw = TextureExtension::Rotate(t, false);
    EXPECT_EQ(ccw->GetPixel(0, 0), Color::Red());
    EXPECT_EQ(ccw->GetPixel(0, 1), Color::Blue());
}

TEST(PathOutline, ABandRunsDownOneSideAndBackUpTheOther) {
    const std::vector<Vec2> path{{0, 0}, {4, 0}};
    // Width 2 puts each side 1 away from the path. The points run from the end back to the start
    // at y = -1, then forward again at y = 1, so the outline does not cross itself.
    EXPECT_EQ(PathOutline::Build(2, path), (std::vector<Vec2>{{4, -1}, {0, -1}, {0, 1}, {4, 1}}));
    // A single point has no direction to offset from, so the outline is empty.
    EXPECT_TRUE(PathOutline::Build(2, std::vector<Vec2>{{1, 1}}).empty());
}

}  // namespace RenderExtensionTests
