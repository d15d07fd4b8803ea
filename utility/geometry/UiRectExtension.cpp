/*
 * Sets the size, anchors, anchored position and edge offsets of a layout rectangle. Each method
 * changes the transform it is given and returns the same reference, so calls can be chained. Left
 * and bottom go into the minimum offset, right and top into the maximum one, and setters for a
 * single edge read back the other component to keep it.
 */
#include "utility/geometry/UiRectExtension.h"

namespace Orlo::Extension {

using Engine::RectTransform;
using Engine::Vec2;

RectTransform& UiRectExtension::SetSize(RectTransform& r, float width, float height) {
    r.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, width);
    r.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, height);
    return r;
}

RectTransform& UiRectExtension::SetWidth(RectTransform& r, float width) {
    r.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, width);
    return r;
}

RectTransform& UiRectExtension::SetHeight(RectTransform& r, float height) {
    r.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, height);
    return r;
}

RectTransform& UiRectExtension::SetAnchor(RectTransform& r, AnchorType anchor) {
    // Rows follow the order of AnchorType and hold minimum x, minimum y, maximum x, maximum y:
    // TopStretch is 3 and selects {0, 1, 1, 1}. Reordering the enum means reordering these rows.
    static constexpr float Anchors[16][4] = {
        {0, 1, 0, 1},     {0.5f, 1, 0.5f, 1}, {1, 1, 1, 1},       {0, 1, 1, 1},
        {0, 0.5f, 0, 0.5f}, {0.5f, 0.5f, 0.5f, 0.5f}, {1, 0.5f, 1, 0.5f}, {0, 0.5f, 1, 0.5f},
        {0, 0, 0, 0},     {0.5f, 0, 0.5f, 0}, {1, 0, 1, 0},       {0, 0, 1, 0},
        {0, 0, 0, 1},     {0.5f, 0, 0.5f, 1}, {1, 0, 1, 1},       {0, 0, 1, 1},
    };
    const int i = static_cast<int>(anchor);
    // A value cast from outside the enum's range leaves the transform unchanged.
    if (i < 0 || i >= 16) return r;
    return SetAnchor(r, Anchors[i][0], Anchors[i][1], Anchors[i][2], Anchors[i][3]);
}

RectTransform& UiRectExtension::SetAnchor(RectTransform& r, float minX, float minY, float maxX, float maxY) {
    r.SetAnchors({minX, minY}, {maxX, maxY});
    return r;
}

// Moves the anchored position; the anchors themselves are set by SetAnchor.
RectTransform& UiRectExtension::SetAnchorX(RectTransform& r, float x) {
    r.SetAnchoredPosition({x, r.AnchoredPosition().y});
    return r;
}

RectTransform& UiRectExtension::SetAnchorY(RectTransform& r, float y) {
    r.SetAnchoredPosition({r.AnchoredPosition().x, y});
    return r;
}

RectTransform& UiRectExtension::SetStretchFill(RectTransform& r, float padding) {
    // Anchors go first and the offsets last, so the padding is what finally stands in the offsets.
    SetAnchor(r, AnchorType::StretchFill);
    return SetStretch(r, padding, padding, padding, padding);
}

// Right and top are negated, so a padding of 10 on all sides gives offsets (10, 10) and (-10,
// -10).
RectTransform& UiRectExtension::SetStretch(RectTransform& r, float top, float bottom, float left, float right) {
    r.SetOffsetMin({left, bottom});
    r.SetOffsetMax({-right, -top});
    return r;
}

// Stores `right` as a raw offset without negating it: what SetStretch takes as 10 is -10 here.
// SetVerticalStretch treats `top` the same way, as do SetRight and SetTop.
RectTransform& UiRectExtension::SetHorizontalStretch(RectTransform& r, float left, float right) {
    r.SetOffsetMin({left, r.OffsetMin().y});
    r.SetOffsetMax({right, r.OffsetMax().y});
    return r;
}

RectTransform& UiRectExtension::SetVerticalStretch(RectTransform& r, float top, float bottom) {
    r.SetOffsetMin({r.OffsetMin().x, bottom});
    r.SetOffsetMax({r.OffsetMax().x, top});
    return r;
}

RectTransform& UiRectExtension::SetLeft(RectTransform& r, float v) {
    r.SetOffsetMin({v, r.OffsetMin().y});
    return r;
}

RectTransform& UiRectExtension::SetBottom(RectTransform& r, float v) {
    r.SetOffsetMin({r.OffsetMin().x, v});
    return r;
}

RectTransform& UiRectExtension::SetRight(RectTransform& r, float v) {
    r.SetOffsetMax({v, r.OffsetMax().y});
    return r;
}

RectTransform& UiRectExtension::SetTop(RectTransform& r, float v) {
    r.SetOffsetMax({r.OffsetMax().x, v});
    return r;
}

}  // namespace Orlo::Extension
