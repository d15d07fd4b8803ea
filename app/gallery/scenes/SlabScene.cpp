// The component library's destructible slab: a click or a drag cuts circles out of it through
// the clippers, the face shows the cuts as holes (its mask painted by the graphics device) and
// the Fill button switches the brush to put material back.
#include "app/gallery/GalleryPage.h"
#include "app/gallery/GalleryScenes.h"
#include "app/gallery/GalleryUi.h"
#include "app/gallery/scenes/SceneComponentScenes.h"

#include "components/SceneComponentTypes.h"
#include "components/slab/CircleClipper.h"
#include "components/slab/DestructibleTerrainManager.h"
#include "components/slab/DestructibleTrunk.h"
#include "components/slab/DestructibleTrunkFaceRenderer.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

namespace {

namespace SlabTint {
constexpr Engine::Color Face{0.78f, 0.55f, 0.30f};
constexpr Engine::Color Edge{0.45f, 0.30f, 0.16f};
}  // namespace SlabTint

constexpr float BrushRadius = 0.6f;
/// A drag cuts again once the pointer has moved this far (world units) from the last cut.
constexpr float DragSpacing = 0.25f;

/// The element over the slab that turns pointer presses and drags into cuts (or fills).
class SlabBrush final : public Engine::Behaviour,
                        public Engine::IPointerDownHandler,
                        public Engine::IBeginDragHandler,
                        public Engine::IDragHandler {
public:
    void Setup(Engine::Camera& camera, Engine::Text& status) {
        m_Camera = &camera;
        m_Status = &status;
        Report();
    }
    void ToggleFill() {
        m_Fill = !m_Fill;
        Report();
    }

    void OnPointerDown(Engine::PointerEventData& e) override { CutAt(e.Position); }
    void OnBeginDrag(Engine::PointerEventData&) override {}
    void OnDrag(Engine::PointerEventData& e) override {
        const Engine::Vec3 p = World(e.Position);
        if (Engine::Vec3::Distance(p, m_Last) >= DragSpacing) CutAt(e.Position);
    }

private:
    Engine::Vec3 World(Engine::Vec2 screen) const {
        Engine::Vec3 p = m_Camera->ScreenToWorldPoint({screen.x, screen.y, 10});
        p.z = 0;
        return p;
    }
    void CutAt(Engine::Vec2 screen) {
        m_Last = World(screen);
        // A clipper made for this cut: it builds its circle where it stands, cuts every slab
        // at once, and goes before its own first frame would cut again.
        Engine::SceneObject* o = Engine::SceneObject::Create("Brush");
        o->GetTransform().SetPosition(m_Last);
        auto& circle = o->AddComponent<CircleClipper>(BrushRadius, 36);
        DestructibleTerrainManager::Instance().Clip(circle, m_Fill ? ClipType::Add : ClipType::Sub);
        Engine::SceneObject::Destroy(o);
        ++m_Cuts;
        Report();
    }
    void Report() {
        m_Status->SetText(std::string(m_Fill ? "Filling" : "Cutting") + ": " + std::to_string(m_Cuts) +
                          " strokes. Click or drag on the slab.");
    }

    Engine::Camera* m_Camera = nullptr;
    Engine::Text* m_Status = nullptr;
    Engine::Vec3 m_Last;
    bool m_Fill = false;
    int m_Cuts = 0;
};

void BuildSlab(Gallery::Page& page) {
    // 10 × 12 blocks of 0.8 units, centred under the content area (the page camera sees
    // 20 units of height, 66 logical pixels a unit).
    Engine::SceneObject* slabObject = Engine::SceneObject::Create("Slab");
    slabObject->GetTransform().SetPosition({-4, -6.6f, 0});
    slabObject->AddComponent<DestructibleTrunkFaceRenderer>();
    DestructibleTrunk::Settings s;
    s.ResolutionX = 10;
    s.ResolutionY = 12;
    s.BlockSize = 0.8f;
    s.Depth = 0.6f;
    s.FaceMaterial = std::make_shared<Engine::Material>("Unlit/Color");
    s.FaceMaterial->SetColor(SlabTint::Face);
    s.EdgeMaterial = std::make_shared<Engine::Material>("Standard");
    s.EdgeMaterial->SetColor(SlabTint::Edge);
    slabObject->AddComponent<DestructibleTrunk>(s);

    Engine::SceneObject& content = page.Content();
    Engine::Text& status = Gallery::Ui::Label(content, "Status", {24, 12, 460, 48}, "");
    // The brush's surface: the slab's place on the screen, transparent.
    Engine::Image& surface = Gallery::Ui::Panel(content, "Surface", {96, 224, 528, 634}, Engine::Color::Clear());
    auto& brush = surface.Owner().AddComponent<SlabBrush>();
    brush.Setup(page.Camera(), status);
    Gallery::Ui::TextButton(content, "Fill", {500, 8, 196, 56}, "Cut / Fill", [&brush] { brush.ToggleFill(); });
}

}  // namespace

namespace Gallery {

void AddSceneComponentScenes(Catalog& catalog) {
    RegisterSceneComponentTypes();
    catalog.Add({"slab", "Destructible slab", "Click or drag to cut holes; Cut / Fill puts material back", BuildSlab});
    AddDragDropScene(catalog);
    AddCaptureScenes(catalog);
}

}  // namespace Gallery
