#pragma once

namespace Engine {

/// The screen in pixels. The front end sets it from its window; headless runs keep the
/// portrait 720 × 1320 the game is laid out for.
class Screen {
public:
    static constexpr int DefaultWidth = 720;
    static constexpr int DefaultHeight = 1320;

    static int Width();
    static int Height();
    /// Throws ArgumentOutOfRangeError for a side below 1.
    static void SetSize(int width, int height);
    static void ResetSize() { SetSize(DefaultWidth, DefaultHeight); }
};

}  // namespace Engine
