#pragma once

namespace Engine {

class GlRenderer;

/// Draws every screen-space canvas of the running scene, lowest sorting order first, each
/// tree in sibling order, with canvas-group alpha and rectangular masks. Text is set with
/// the renderer's font; other graphics draw the geometry they build. The immediate-mode
/// controls of the last logic frame (engine/ui/Gui) go over all of them.
class CanvasPainter {
public:
    static void Paint(GlRenderer& renderer);
};

}  // namespace Engine
