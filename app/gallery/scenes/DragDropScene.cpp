// The component library's drag and drop and path following: drag a coloured tile onto the
// target and the target takes its colour (the tile goes home); a dot runs round a path of
// marked points at constant speed, for ever.
#include "app/gallery/GalleryPage.h"
#include "app/gallery/GalleryUi.h"
#include "app/gallery/scenes/SceneComponentScenes.h"

#include "components/dragdrop/DragableComponent.h"
#include "components/dragdrop/IDropable.h"
#include "components/dragdrop/LinePointMoveCtr.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

namespace {

struct Tile {
    const char* Name;
    Engine::Color Colour;
};
constexpr Tile Tiles[] = {{"Red", {0.90f, 0.22f, 0.20f}}, {"Green", {0.25f, 0.75f, 0.32f}}, {"Violet", {0.62f, 0.36f, 0.86f}}};

namespace DragTint {
constexpr Engine::Color Target{0.24f, 0.27f, 0.34f};
constexpr Engine::Color Empty{0.16f, 0.18f, 0.23f};
constexpr Engine::Color Marker{0.55f, 0.58f, 0.64f};
constexpr Engine::Color Runner{0.98f, 0.82f, 0.22f};
}  // namespace DragTint

constexpr float RunnerSize = 44;

/// The drop target: shows the colour and name of the last tile dropped on it.
class TileTarget final : public Engine::Behaviour, public IDropable {
public:
    void Setup(Engine::Image& swatch, Engine::Text& caption) {
        m_Swatch = &swatch;
        m_Caption = &caption;
    }
    void OnDrop(Engine::SceneObject& obj, Engine::PointerEventData&) override {
        if (auto* image = obj.GetComponent<Engine::Image>()) m_Swatch->SetColor(image->GetColor());
        m_Caption->SetText("Dropped: " + obj.Name());
    }

private:
    Engine::Image* m_Swatch = nullptr;
    Engine::Text* m_Caption = nullptr;
};

void BuildDragDrop(Gallery::Page& page) {
    using namespace Gallery::Ui;
    Engine::SceneObject& content = page.Content();

    Engine::Image& target = Panel(content, "Target", {400, 560, 280, 390}, DragTint::Target);
    Engine::Image& swatch = Panel(target.Owner(), "Swatch", {40, 90, 200, 200}, DragTint::Empty);
    swatch.SetRaycastTarget(false);
    Engine::Text& caption = Label(target.Owner(), "Caption", {20, 320, 240, 50}, "Drop a tile here", 24);
    caption.SetRaycastTarget(false);
    target.Owner().AddComponent<TileTarget>().Setup(swatch, caption);

    for (std::size_t i = 0; i < std::size(Tiles); ++i) {
        const float y = 840 - static_cast<float>(i) * 140;
        Engine::Image& tile = Panel(content, Tiles[i].Name, {60, y, 110, 110}, Tiles[i].Colour);
        auto& drag = tile.Owner().AddComponent<DragableComponent>();
        drag.SetResetPosOnDrop(true);
    }

    // The path: four marked corners; the runner's corner follows them, so its centre does.
    const std::vector<Engine::Vec2> corners{{100, 150}, {620, 150}, {620, 420}, {100, 420}};
    std::vector<Engine::Vec3> points;
    for (Engine::Vec2 c : corners) {
        Panel(content, "Point", {c.x - 8, c.y - 8, 16, 16}, DragTint::Marker).SetRaycastTarget(false);
        points.push_back({c.x - RunnerSize / 2, c.y - RunnerSize / 2, 0});
    }
    Engine::Image& runner = Panel(content, "Runner", {points[0].x, points[0].y, RunnerSize, RunnerSize}, DragTint::Runner);
    runner.SetRaycastTarget(false);
    auto& mover = runner.Owner().AddComponent<LinePointMoveCtr>();
    mover.Speed = 240;
    mover.Loop = -1;
    mover.Move(points);
    Label(content, "Hint", {24, 12, 672, 48}, "Drag a tile onto the target; the yellow dot runs the path.", 24,
          Engine::TextAnchor::MiddleLeft, Gallery::Ui::Colors::Dim);
}

}  // namespace

namespace Gallery {

void AddDragDropScene(Catalog& catalog) {
    catalog.Add({"drag-drop", "Drag, drop and path follow", "Drag a tile onto the target; a dot follows a path",
                 BuildDragDrop});
}

}  // namespace Gallery
