/*
 * Turns a screen point into a line, meets it with a rectangle's plane, and carries the hit into
 * the rectangle's local space for the containment test. Each step builds on the one before, and an
 * empty result passes up the chain.
 */
#include "engine/ui/RectTransformUtility.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace Engine {

std::optional<Vec3> RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vec2 screen,
                                                                           const Camera* camera) {
    // The plane is read from the Transform, which may lag behind the anchors until it is synced.
    rect.Sync();
    const Transform& t = rect.GetTransform();
    Vec3 normal = t.Forward();
    Vec3 onPlane = t.Position();
    Ray ray = camera ? camera->ScreenPointToRay(screen) : Ray({screen.x, screen.y, 0.0f}, Vec3::Forward());
    // Near zero the line runs along the plane, and the division below would blow up.
    float denom = Vec3::Dot(ray.Direction, normal);
    if (std::fabs(denom) < 1e-6f) return std::nullopt;
    float d = Vec3::Dot(onPlane - ray.Origin, normal) / denom;
    // A camera sees only what lies in front of it; an overlay line runs both ways.
    if (camera && d < 0.0f) return std::nullopt;
    return ray.GetPoint(d);
}

std::optional<Vec2> RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screen,
                                                                           const Camera* camera) {
    auto world = ScreenPointToWorldPointInRectangle(rect, screen, camera);
    if (!world) return std::nullopt;
    return rect.GetTransform().InverseTransformPoint(*world).XY();
}

// A rectangle seen edge-on, or one behind the camera, yields no local point and so contains
// nothing.
bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screen, const Camera* camera) {
    auto local = ScreenPointToLocalPointInRectangle(rect, screen, camera);
    return local && rect.GetRect().Contains(*local);
}

Vec2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vec3 world) {
    return camera ? camera->WorldToScreenPoint(world).XY() : world.XY();
}

}  // namespace Engine
