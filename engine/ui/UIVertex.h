#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vec3.h"

namespace Engine {

/// One vertex of a UI element's geometry, in the element's local space.
struct UIVertex {
    Vec3 Position;
    Color Tint = Color::White();
    Vec2 Uv0;
    Vec2 Uv1;  ///< free for custom shaders
};

}  // namespace Engine
