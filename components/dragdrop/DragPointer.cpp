/*
 * Projects a pointer event onto the plane z = 0 by cutting that plane with the camera's view ray.
 */
#include "components/dragdrop/DragPointer.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

#include <cmath>

namespace DragPointer {

std::optional<Engine::Vec3> WorldPoint(const Engine::PointerEventData& eventData) {
    const Engine::Camera* camera = eventData.PressEventCamera.Get();
    if (!camera) return Engine::Vec3{eventData.Position.x, eventData.Position.y, 0};
    // The distance to z = 0 along the view ray through the point.
    const Engine::Ray ray = camera->ScreenPointToRay(eventData.Position);
    if (std::fabs(ray.Direction.z) < 1e-6f) return std::nullopt;
    // Solves origin.z + t * direction.z = 0: from z = -10 with direction z 0.5, t is 20, and -10 +
    // 20 * 0.5 = 0.
    const float t = -ray.Origin.z / ray.Direction.z;
    Engine::Vec3 p = ray.GetPoint(t);
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return std::nullopt;
    p.z = 0;
    return p;
}

}  // namespace DragPointer
