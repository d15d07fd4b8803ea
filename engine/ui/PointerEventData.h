#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/BaseEventData.h"
#include "engine/ui/RaycastResult.h"

#include <vector>

namespace Engine {

/// One pointer's state as handlers see it. Pointer ids below 0 are mouse buttons (they
/// keep hovering when released); ids from 0 are touches.
struct PointerEventData : BaseEventData {
    int PointerId = 0;
    Vec2 Position;       ///< screen pixels from the bottom-left corner
    Vec2 Delta;          ///< movement since the pointer's previous event
    Vec2 PressPosition;  ///< where the current press started
    Vec2 ScrollDelta;
    int ClickCount = 0;
    bool IsPressed = false;
    bool EligibleForClick = false;
    bool Dragging = false;
    bool UseDragThreshold = true;

    Ref<SceneObject> PointerEnter;     ///< deepest element the pointer is over
    Ref<SceneObject> PointerPress;     ///< the press target (down or click handler)
    Ref<SceneObject> RawPointerPress;  ///< the element hit by the press, handler or not
    Ref<SceneObject> PointerDrag;      ///< the drag target
    std::vector<Ref<SceneObject>> Hovered;
    RaycastResult PointerCurrentRaycast;
    RaycastResult PointerPressRaycast;
    Ref<Camera> PressEventCamera;  ///< camera of the pressed element's canvas; null for overlays
    Ref<Camera> EnterEventCamera;
};

}  // namespace Engine
