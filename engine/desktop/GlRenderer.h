#pragma once

#include "engine/core/Color.h"
#include "engine/core/Mat4.h"
#include "engine/core/Rect.h"
#include "engine/desktop/FontAtlas.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Texture2D;

/// Draws the render model of the current runtime with OpenGL 3.3: every camera's meshes,
/// lines and 3D text, then the canvases on top. Needs a current GL context.
class GlRenderer {
public:
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    /// Compiles the shaders and builds the primitive meshes; false with `error` on failure.
    bool Init(std::string& error);
    /// One frame into the window's drawable of `drawable` pixels, the logical screen fitted
    /// into `viewport` (pixels, bottom-left origin).
    void Render(Vec2 drawable, Rect viewport);

    /// 2D quads in logical screen points, drawn in the canvas pass (the UI layer calls these).
    void DrawScreenRect(Rect r, Color c, const Texture2D* texture = nullptr, Rect uv = {0, 0, 1, 1});
    void DrawScreenText(std::string_view text, Vec2 origin, float size, Color c);
    /// Width in logical points of `text` at `size`.
    float MeasureText(std::string_view text, float size) const;
    const FontAtlas& Font() const { return m_Font; }

private:
    struct Impl;
    std::unique_ptr<Impl> m_Impl;
    FontAtlas m_Font;
};

}  // namespace Engine
