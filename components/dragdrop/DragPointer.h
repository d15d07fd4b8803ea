#pragma once

#include "engine/core/Vec3.h"
#include "engine/ui/PointerEventData.h"

#include <optional>

namespace DragPointer {

/// The pointer's world point on the plane z = 0 through the event's press camera; without a
/// press camera (a screen-overlay canvas, whose world is the screen) the screen point itself.
/// None when the camera gives no finite point (the plane is edge-on to it).
std::optional<Engine::Vec3> WorldPoint(const Engine::PointerEventData& eventData);

}  // namespace DragPointer
