// The utility library's scene-object helpers: a square kept square under a squashed parent
// (CounteractLocalScale), a column of items made from its first child (UpdateChild), and a
// marker moved to a layer the camera leaves out (SetLayerRecursion; an index over 31 is refused).
#include "app/gallery/GalleryPage.h"
#include "app/gallery/GalleryScenes.h"
#include "app/gallery/GalleryUi.h"
#include "app/gallery/scenes/UtilitySceneKit.h"

#include "engine/core/Error.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "utility/scene/NodeExtension.h"
#include "utility/scene/SceneObjectExtension.h"

#include <string>

namespace {

namespace ObjectTint {
constexpr Engine::Color Squashed{0.45f, 0.50f, 0.60f};
constexpr Engine::Color Square{0.30f, 0.85f, 0.80f};
constexpr Engine::Color Item{0.90f, 0.45f, 0.85f};
constexpr Engine::Color Hidden{0.95f, 0.25f, 0.25f};
constexpr Engine::Color Backdrop{0.35f, 0.37f, 0.42f};
}  // namespace ObjectTint

constexpr Orlo::Extension::LayerIndex HiddenLayer = 30;

class ObjectDemo {
public:
    explicit ObjectDemo(Gallery::Page& page) {
        using namespace Orlo::Extension;
        using Gallery::UtilityKit::Quad;
        // A parent squashed to 3 × 0.5; its child, counteracted, is a 2-unit square in the world.
        Engine::SceneObject& parent = Quad("Squashed", {-2.5f, 2.5f, 0}, {1, 1}, ObjectTint::Squashed);
        parent.GetTransform().SetLocalScale({3, 0.5f, 1});
        Engine::SceneObject& square = Quad("Square", {-2.5f, 2.5f, -0.1f}, {2, 2}, ObjectTint::Square, &parent.GetTransform());
        NodeExtension::CounteractLocalScale(square.GetTransform());

        // Four items from one template child.
        Engine::SceneObject* list = Engine::SceneObject::Create("List");
        list->GetTransform().SetPosition({2.5f, 4.0f, 0});
        Quad("Item", {2.5f, 4.0f, 0}, {1.6f, 0.8f}, ObjectTint::Item, &list->GetTransform());
        NodeExtension::UpdateChild(list->GetTransform(), 4, [](int i, Engine::Transform& item) {
            item.SetLocalPosition({0, -1.2f * static_cast<float>(i), 0});
        });

        // A marker on a layer the camera does not draw: it vanishes while it is still there,
        // in front of the backdrop that shows where it stands.
        Quad("Backdrop", {-2.5f, -2.0f, 0.2f}, {2.0f, 2.0f}, ObjectTint::Backdrop);
        Engine::SceneObject& marker = Quad("Marker", {-2.5f, -2.0f, 0}, {1.5f, 1.5f}, ObjectTint::Hidden);
        page.Camera().SetCullingMask(static_cast<int>(~(1u << HiddenLayer)));
        SceneObjectExtension::SetLayerRecursion(marker, HiddenLayer);
        std::string refused = "no";
        try {
            SceneObjectExtension::SetLayer(marker, 32);
        } catch (const Engine::ArgumentOutOfRangeError&) {
            refused = "refused";
        }
        Engine::SceneObject& c = page.Content();
        Gallery::Ui::Label(c, "Path", {24, 150, 672, 40}, "Path of an item: " + NodeExtension::Path(list->GetTransform().GetChild(3)), 22);
        Gallery::Ui::Label(c, "Layer", {24, 100, 672, 40},
                           "Marker on layer " + std::to_string(marker.Layer()) + " (hidden); layer 32: " + refused, 22);
        Gallery::Ui::Label(c, "Depth", {24, 50, 672, 40},
                           "Square's depth " + std::to_string(SceneObjectExtension::Depth(square)) + ", scale " +
                               std::to_string(square.GetTransform().LossyScale().y).substr(0, 4),
                           22);
    }
};

}  // namespace

namespace Gallery {

void AddSceneObjectScene(Catalog& catalog) {
    catalog.Add({"scene-object", "Scene object helpers", "Counteracted scale, a list from one template, a hidden layer",
                 [](Page& page) { page.Keep<ObjectDemo>(page); }});
}

}  // namespace Gallery
