/*
 * Finds the largest centred rectangle of the logical aspect inside a window, and maps mouse
 * positions back through it.
 */
#include "engine/desktop/Letterbox.h"

#include <algorithm>

namespace Engine {

Letterbox Letterbox::Fit(Vec2 logical, Vec2 window) {
    Letterbox box;
    box.Logical = logical;
    if (logical.x <= 0 || logical.y <= 0 || window.x <= 0 || window.y <= 0) {
        box.Viewport = {0, 0, std::max(window.x, 0.0f), std::max(window.y, 0.0f)};
        return box;
    }
    // The tighter axis decides: 720 × 1320 in 1440 × 1320 gives min(2, 1) = 1, leaving bars 360
    // wide.
    float scale = std::min(window.x / logical.x, window.y / logical.y);
    float w = logical.x * scale, h = logical.y * scale;
    box.Viewport = {(window.x - w) * 0.5f, (window.y - h) * 0.5f, w, h};
    return box;
}

Vec2 Letterbox::WindowToLogical(Vec2 p, Vec2 window) const {
    // Mouse y runs down, Viewport y up.
    float bottomUp = window.y - p.y;
    if (Viewport.width <= 0 || Viewport.height <= 0) return {};
    return {(p.x - Viewport.x) / Viewport.width * Logical.x, (bottomUp - Viewport.y) / Viewport.height * Logical.y};
}

}  // namespace Engine
