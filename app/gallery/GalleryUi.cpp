/*
 * Creates the canvas and the interface elements that the gallery's pages are made of. The builders
 * stack: Panel and Label add a component to an element made by Rect, and TextButton puts a Button
 * and a Label on a Panel. What they return is a reference to an object in the scene, not something
 * the caller owns.
 */
#include "app/gallery/GalleryUi.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Gallery::Ui {

Engine::Canvas& OverlayCanvas(const std::string& name, int sortingOrder) {
    Engine::SceneObject* o = Engine::SceneObject::Create(name);
    o->AddComponent<Engine::RectTransform>();
    auto& canvas = o->AddComponent<Engine::Canvas>();
    canvas.SetSortingOrder(sortingOrder);
    o->AddComponent<Engine::GraphicRaycaster>();
    canvas.Refresh();
    return canvas;
}

Engine::SceneObject& Rect(Engine::SceneObject& parent, const std::string& name, Engine::Rect rect) {
    return Engine::RectTransform::CreateChild(parent, name, rect);
}

Engine::SceneObject& Fill(Engine::SceneObject& parent, const std::string& name) {
    Engine::SceneObject* o = Engine::SceneObject::Create(name, &parent.GetTransform());
    auto& rt = o->AddComponent<Engine::RectTransform>();
    // Anchored to opposite corners with no extra size, the element keeps its parent's rectangle
    // when the parent changes size.
    rt.SetAnchors({0, 0}, {1, 1});
    rt.SetSizeDelta({0, 0});
    rt.SetAnchoredPosition({0, 0});
    return *o;
}

Engine::Image& Panel(Engine::SceneObject& parent, const std::string& name, Engine::Rect rect, Engine::Color color) {
    auto& image = Rect(parent, name, rect).AddComponent<Engine::Image>();
    image.SetColor(color);
    return image;
}

Engine::Text& Label(Engine::SceneObject& parent, const std::string& name, Engine::Rect rect, const std::string& text,
                    int fontSize, Engine::TextAnchor align, Engine::Color color) {
    auto& label = Rect(parent, name, rect).AddComponent<Engine::Text>();
    label.SetText(text);
    label.SetFontSize(fontSize);
    label.SetAlignment(align);
    label.SetColor(color);
    // Text lets the pointer through, so a click on a button's caption reaches the face under it;
    // the list's rows, with two labels each, need this too.
    label.SetRaycastTarget(false);
    return label;
}

Engine::Button& TextButton(Engine::SceneObject& parent, const std::string& name, Engine::Rect rect,
                           const std::string& label, std::function<void()> onClick, int fontSize, Engine::Color color) {
    Engine::Image& face = Panel(parent, name, rect, color);
    auto& button = face.Owner().AddComponent<Engine::Button>();
    // The panel's image is both the button's visible face and the graphic it targets.
    button.SetTargetGraphic(&face);
    // The label is a child of the face, so its rectangle starts at 0, 0 and not at the button's
    // own position.
    Label(face.Owner(), "Label", {0, 0, rect.width, rect.height}, label, fontSize, Engine::TextAnchor::MiddleCenter);
    button.OnClick().Add(std::move(onClick));
    return button;
}

}  // namespace Gallery::Ui
