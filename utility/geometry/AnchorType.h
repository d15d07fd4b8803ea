#pragma once

namespace Orlo::Extension {

/// Anchor presets of a layout rectangle (minimum anchor → maximum anchor).
enum class AnchorType {
    TopLeft = 0,
    TopCenter,
    TopRight,
    TopStretch,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    MiddleStretch,
    BottomLeft,
    BottomCenter,
    BottomRight,
    BottomStretch,
    StretchLeft,
    StretchCenter,
    StretchRight,
    StretchFill,
};

}  // namespace Orlo::Extension
