// The utility library's tile map helpers on the engine's tile map: a board of tiles with a
// gold diagonal and a few empty cells, its used cells counted by GetUsedTiles, its world
// bounds framed; "Clear row" clears the bottom row cell by cell.
#include "app/gallery/GalleryPage.h"
#include "app/gallery/GalleryScenes.h"
#include "app/gallery/GalleryUi.h"
#include "app/gallery/scenes/UtilitySceneKit.h"

#include "engine/core/Ref.h"
#include "engine/render/Tile.h"
#include "engine/render/Tilemap.h"
#include "engine/ui/Text.h"
#include "utility/render/RendererExtension.h"
#include "utility/render/TilemapExtension.h"

#include <iterator>
#include <memory>
#include <string>

namespace {

// At 0.8 units a cell the board is 8 by 9.6 units, so from MapOrigin it runs from x = -4 to 4 and
// from y = -5 to 4.6.
constexpr int MapColumns = 10, MapRows = 12;
constexpr float CellUnits = 0.8f;
constexpr Engine::Vec3 MapOrigin{-4.0f, -5.0f, 0};

namespace TileTint {
constexpr Engine::Color Light{0.30f, 0.42f, 0.70f};
constexpr Engine::Color Dark{0.18f, 0.26f, 0.50f};
constexpr Engine::Color Gold{0.98f, 0.80f, 0.20f};
constexpr Engine::Color Frame{0.92f, 0.35f, 0.55f};
}  // namespace TileTint

// Builds the map once, then keeps two things in step with it: the frame on its bounds and the
// count of used cells. Anything that changes tiles must call FrameBounds and Count afterwards, as
// ClearRow does.
class TileBoard {
public:
    explicit TileBoard(Gallery::Page& page) {
        Engine::SceneObject* o = Engine::SceneObject::Create("Board");
        o->GetTransform().SetPosition(MapOrigin);
        m_Map = &o->AddComponent<Engine::Tilemap>();
        m_Map->SetCellSize({CellUnits, CellUnits, 0});
        auto light = std::make_shared<Engine::Tile>(TileTint::Light);
        auto dark = std::make_shared<Engine::Tile>(TileTint::Dark);
        auto gold = std::make_shared<Engine::Tile>(TileTint::Gold);
        for (int y = 0; y < MapRows; ++y)
            for (int x = 0; x < MapColumns; ++x) {
                // Cell (5, 0) gives 15 % 11 = 4 and stays empty. The rule leaves 11 of the 120
                // cells empty, at most one in a row, so 109 tiles are set. It is tested before the
                // colour, so (6, 6), with 48 % 11 = 4, is a gap in the gold diagonal.
                if ((x * 3 + y * 5) % 11 == 4) continue;  // a few holes
                m_Map->SetTile({x, y, 0}, x == y ? gold : ((x + y) % 2 ? dark : light));
            }
        FrameBounds();
        Engine::SceneObject& c = page.Content();
        Gallery::Ui::TextButton(c, "ClearRow", {24, 40, 240, 72}, "Clear row", [this] { ClearRow(); });
        m_Count = &Gallery::Ui::Label(c, "Count", {290, 40, 406, 72}, "", 24);
        // Count writes to m_Count, so it can run only once the label exists.
        Count();
    }

private:
    // Clears row m_NextRow and moves up one, so repeated clicks eat the board from the bottom. The
    // first click takes row 0 with its 9 tiles and one hole, from 109 tiles to 100.
    void ClearRow() {
        for (int x = 0; x < MapColumns; ++x) Orlo::Extension::TilemapExtension::ClearTile(*m_Map, {x, m_NextRow, 0});
        // The index stops at row 11; further clicks clear that same row again instead of running
        // past the board.
        if (m_NextRow < MapRows - 1) ++m_NextRow;
        FrameBounds();
        Count();
    }

    void Count() {
        const auto used = Orlo::Extension::TilemapExtension::GetUsedTiles(*m_Map);
        m_Count->SetText(std::to_string(std::ranges::distance(used)) + " tiles in use");
    }

    /// Four thin bars on the map's world bounds.
    void FrameBounds() {
        // The old bars go before new ones are made, or every click would leave four more in the
        // scene. On the first call the refs are still empty, hence the test.
        for (auto& bar : m_Frame)
            if (bar) Engine::SceneObject::Destroy(bar.Get());
        const Engine::Bounds b = Orlo::Extension::RendererExtension::GetBounds(*m_Map);
        const Engine::Vec3 mn = b.Min(), mx = b.Max(), mid = b.Center;
        // Each bar is centred on its edge and so reaches half of t beyond it. Adding t to the
        // length makes the corners meet: a width of 8 gives bars of 8.08.
        const float t = 0.08f, w = mx.x - mn.x + t, h = mx.y - mn.y + t;
        using Gallery::UtilityKit::Quad;
        m_Frame[0] = &Quad("Bottom", {mid.x, mn.y, -0.1f}, {w, t}, TileTint::Frame);
        m_Frame[1] = &Quad("Top", {mid.x, mx.y, -0.1f}, {w, t}, TileTint::Frame);
        m_Frame[2] = &Quad("Left", {mn.x, mid.y, -0.1f}, {t, h}, TileTint::Frame);
        m_Frame[3] = &Quad("Right", {mx.x, mid.y, -0.1f}, {t, h}, TileTint::Frame);
    }

    Engine::Tilemap* m_Map = nullptr;
    Engine::Ref<Engine::SceneObject> m_Frame[4];
    Engine::Text* m_Count = nullptr;
    int m_NextRow = 0;
};

}  // namespace

namespace Gallery {

void AddTileMapScene(Catalog& catalog) {
    catalog.Add({"tile-map", "Tile map", "A tile map drawn, its used cells and world bounds; clear rows",
                 [](Page& page) { page.Keep<TileBoard>(page); }});
}

}  // namespace Gallery
