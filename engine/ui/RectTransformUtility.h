#pragma once

#include "engine/core/Vec3.h"

#include <optional>

namespace Engine {

class Camera;
class RectTransform;

/// Screen points against UI rectangles. A null camera means a screen-overlay canvas,
/// whose world units are screen pixels.
class RectTransformUtility {
public:
    /// Where the line through the screen point meets the rectangle's plane; none when parallel.
    static std::optional<Vec3> ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vec2 screen,
                                                                  const Camera* camera);
    /// The same point in the rectangle's local space.
    static std::optional<Vec2> ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screen,
                                                                  const Camera* camera);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screen, const Camera* camera);
    static Vec2 WorldToScreenPoint(const Camera* camera, Vec3 world);
};

}  // namespace Engine
