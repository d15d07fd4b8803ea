#pragma once

#include "engine/core/Color.h"
#include "engine/core/Mat4.h"
#include "engine/core/Rect.h"
#include "engine/desktop/window/FontAtlas.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

class Camera;
class PoseInterpolator;
class Texture2D;
struct Geometry;

/// Draws the render model of the current runtime with OpenGL 3.3: every camera's meshes,
/// lines, 3D text, tilemaps and particles (and its image effects), then the canvases on top.
/// Needs a current GL context.
class GlRenderer {
public:
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    /// Compiles the shaders and builds the primitive meshes; false with `error` on failure.
    bool Init(std::string& error);
    /// One frame into the window's drawable of `drawable` pixels, the logical screen fitted
    /// into `viewport` (pixels, bottom-left origin). With `poses`, objects are drawn between
    /// their last two logic frames by `alpha`; at alpha 1 exactly where they are now.
    /// GPU copies of meshes and textures that are gone are freed first.
    void Render(Vec2 drawable, Rect viewport, const PoseInterpolator* poses = nullptr, float alpha = 1.0f);
    /// What `camera` sees, into its viewport (Camera::PixelRectIn the target's size) of the
    /// bound framebuffer of `width` × `height` pixels, over what is there, the
    /// objects where they are now. Only the camera's own content: the canvases are screen
    /// overlays and stay out. Leaves viewport, scissor and program for the caller to restore.
    void RenderCamera(const Camera& camera, int width, int height);

    /// For the canvas pass: clip to a rectangle of logical screen points (none: no clip).
    void SetClip(const std::optional<Rect>& logical);
    /// Triangles with per-vertex tints through `viewProj`; `fontCoverage` samples the font.
    void DrawUi(const Geometry& g, const Mat4& viewProj, const Texture2D* texture, bool fontCoverage);
    /// Logical screen points (origin bottom-left) to clip space.
    Mat4 ScreenProjection() const;
    /// Width of `text` drawn at line height `size`, in the same units.
    float MeasureText(std::string_view text, float size) const;
    const FontAtlas& Font() const { return m_Font; }
    /// Where render targets' colour lives on the GPU (the graphics device's framebuffers): a
    /// texture `lookup` names (non-zero) is sampled from there instead of being uploaded.
    void SetTargetTextures(std::function<unsigned(const Texture2D&)> lookup);

private:
    /// The scene shader bound and blending on, as every camera's draw expects.
    void BeginScene();
    /// One camera into (x, y, w, h) of the bound framebuffer (pixels, bottom-left origin),
    /// clearing its depth there and, with `clearColour`, its colour to the background.
    void DrawCamera(const Camera& camera, int x, int y, int w, int h, bool clearColour, const PoseInterpolator* poses,
                    float alpha);

    struct Impl;
    std::unique_ptr<Impl> m_Impl;
    FontAtlas m_Font;
};

}  // namespace Engine
