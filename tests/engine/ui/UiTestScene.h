#pragma once

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <string>

namespace UiTest {

/// A root overlay canvas covering the 720 × 1320 screen.
inline Engine::Canvas& MakeCanvas(const std::string& name, int sortingOrder = 0) {
    Engine::SceneObject* o = Engine::SceneObject::Create(name);
    o->AddComponent<Engine::RectTransform>();
    auto& c = o->AddComponent<Engine::Canvas>();
    c.SetSortingOrder(sortingOrder);
    c.Refresh();
    return c;
}

/// An element anchored at its parent's bottom-left corner, so `rect` is in canvas units
/// from that corner (screen pixels on an unscaled overlay canvas).
inline Engine::SceneObject& MakeRect(const std::string& name, Engine::SceneObject& parent, Engine::Rect rect) {
    Engine::SceneObject* o = Engine::SceneObject::Create(name, &parent.GetTransform());
    auto& rt = o->AddComponent<Engine::RectTransform>();
    rt.SetAnchors({0, 0}, {0, 0});
    rt.SetPivot({0, 0});
    rt.SetSizeDelta(rect.Size());
    rt.SetAnchoredPosition(rect.Min());
    return *o;
}

inline Engine::Image& MakeImage(const std::string& name, Engine::SceneObject& parent, Engine::Rect rect) {
    return MakeRect(name, parent, rect).AddComponent<Engine::Image>();
}

}  // namespace UiTest
