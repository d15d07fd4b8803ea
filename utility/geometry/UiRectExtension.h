#pragma once

#include "engine/ui/RectTransform.h"
#include "utility/geometry/AnchorType.h"

#include <array>

namespace Orlo::Extension {

/// Layout rectangle helpers. Offsets: the lower-left corner's from the lower-left anchor, the
/// upper-right corner's from the upper-right anchor. Setters return the rectangle.
struct UiRectExtension {
    static Engine::Vec2 GetSize(const Engine::RectTransform& r) { return r.GetRect().Size(); }
    static Engine::RectTransform& SetSize(Engine::RectTransform& r, float width, float height);
    static Engine::RectTransform& SetSize(Engine::RectTransform& r, Engine::Vec2 size) { return SetSize(r, size.x, size.y); }
    static Engine::RectTransform& SetWidth(Engine::RectTransform& r, float width);
    static Engine::RectTransform& SetHeight(Engine::RectTransform& r, float height);
    /// Lower-left, upper-left, upper-right, lower-right.
    static std::array<Engine::Vec3, 4> GetCorners(const Engine::RectTransform& r, bool worldSpace = true) {
        return worldSpace ? r.WorldCorners() : r.LocalCorners();
    }
    static Engine::Vec3 GetLeftBottomCorner(const Engine::RectTransform& r, bool worldSpace = true) { return GetCorners(r, worldSpace)[0]; }
    static Engine::Vec3 GetLeftTopCorner(const Engine::RectTransform& r, bool worldSpace = true) { return GetCorners(r, worldSpace)[1]; }
    static Engine::Vec3 GetRightTopCorner(const Engine::RectTransform& r, bool worldSpace = true) { return GetCorners(r, worldSpace)[2]; }
    static Engine::Vec3 GetRightBottomCorner(const Engine::RectTransform& r, bool worldSpace = true) { return GetCorners(r, worldSpace)[3]; }
    /// Anchors of the preset; a value outside the enumeration changes nothing.
    static Engine::RectTransform& SetAnchor(Engine::RectTransform& r, AnchorType anchor);
    static Engine::RectTransform& SetAnchor(Engine::RectTransform& r, float minX, float minY, float maxX, float maxY);
    static Engine::RectTransform& SetAnchor(Engine::RectTransform& r, float x, float y) { return SetAnchor(r, x, y, x, y); }
    static Engine::RectTransform& SetAnchorX(Engine::RectTransform& r, float x);
    static Engine::RectTransform& SetAnchorY(Engine::RectTransform& r, float y);
    /// Anchors over the whole parent, `padding` in from every side.
    static Engine::RectTransform& SetStretchFill(Engine::RectTransform& r, float padding = 0);
    /// Positive paddings move the edges inwards.
    static Engine::RectTransform& SetStretch(Engine::RectTransform& r, float top, float bottom, float left, float right);
    /// The x of both offsets as given (not negated).
    static Engine::RectTransform& SetHorizontalStretch(Engine::RectTransform& r, float left, float right);
    /// The y of both offsets as given (not negated).
    static Engine::RectTransform& SetVerticalStretch(Engine::RectTransform& r, float top, float bottom);
    static Engine::RectTransform& SetLeft(Engine::RectTransform& r, float v);
    static Engine::RectTransform& SetBottom(Engine::RectTransform& r, float v);
    /// The upper-right offset's x as given (not negated).
    static Engine::RectTransform& SetRight(Engine::RectTransform& r, float v);
    static Engine::RectTransform& SetTop(Engine::RectTransform& r, float v);
};

}  // namespace Orlo::Extension
