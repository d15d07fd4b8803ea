#pragma once

#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"

namespace Engine {

/// Fits a logical screen of fixed aspect into a window, centred, with bars on the sides that
/// do not match. Window and viewport are in pixels, origin bottom-left.
struct Letterbox {
    Vec2 Logical;   ///< the game's screen, e.g. 720 × 1320
    Rect Viewport;  ///< where it lands in the window

    static Letterbox Fit(Vec2 logical, Vec2 window);
    /// Window pixel (origin top-left, as windows report the mouse) to logical screen point
    /// (origin bottom-left). Points in the bars land outside 0..Logical.
    Vec2 WindowToLogical(Vec2 windowTopLeft, Vec2 window) const;
};

}  // namespace Engine
