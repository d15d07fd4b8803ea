#pragma once

#include "engine/core/Mat4.h"
#include "engine/core/Rect.h"

#include <array>
#include <optional>

namespace Engine {

class Camera;
class Canvas;
class Graphic;

/// One visible graphic to draw: its placement, rectangle, group alpha and clip.
struct UiDrawItem {
    Graphic* Element = nullptr;
    Canvas* RootCanvas = nullptr;
    Camera* EventCamera = nullptr;  ///< null for overlay canvases (world units are pixels)
    Mat4 LocalToWorld;
    Rect Area;          ///< in the element's own space
    float Alpha = 1.0f; ///< product of the canvas groups above it
    std::optional<std::array<Vec3, 4>> Clip;  ///< world corners of the nearest RectMask2D
    int SortingOrder = 0;
};

}  // namespace Engine
