#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vec3.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace Engine {

/// One element under a screen point, as the event system's hit test found it.
struct RaycastResult {
    Ref<SceneObject> Object;
    Ref<Graphic> HitGraphic;
    Ref<Canvas> RootCanvas;
    Ref<Camera> EventCamera;   ///< null for screen-overlay canvases
    int SortingOrder = 0;      ///< of the element's canvas
    int Depth = 0;             ///< draw order within its root canvas; higher is drawn later, on top
    bool Overlay = false;      ///< overlay canvases are above camera and world canvases
    float Distance = 0.0f;     ///< from the event camera, 0 for overlays
    Vec3 WorldPosition;
    Vec2 ScreenPosition;

    bool IsValid() const { return static_cast<bool>(Object); }
};

}  // namespace Engine
