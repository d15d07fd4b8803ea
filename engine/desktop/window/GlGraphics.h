#pragma once

#include "engine/core/Rect.h"
#include "engine/render/Graphics.h"

#include <functional>
#include <memory>

namespace Engine {

/// The GPU device of the window: every render target is a framebuffer object, the brush
/// passes are shaders (fills by the rasteriser's centre rule, outlines as one-pixel lines), and
/// the screen read is of the last frame shown. Needs the window's GL context current on the
/// calling (main) thread. Target pixels on the CPU follow the GPU only on Resolve; pixels a
/// caller wrote and applied on the CPU go up before the next draw.
class GlGraphics final : public Graphics {
public:
    GlGraphics();
    ~GlGraphics() override;
    GlGraphics(const GlGraphics&) = delete;
    GlGraphics& operator=(const GlGraphics&) = delete;

    /// Compiles the brush shader; false with `error` on failure.
    bool Init(std::string& error);

    void Clear(RenderTexture& target, Color color) override;
    void DrawMesh(RenderTexture& target, const Mesh& mesh, const Mat4& matrix, const Material& material,
                  int pass) override;
    void Resolve(RenderTexture& target) override;
    void ReadScreen(Texture2D& into) override;

    /// Scene drawing into `target` (a camera's): its framebuffer, given a depth buffer of its
    /// size whatever its DepthBits, is bound and cleared to `background` (alpha included) and
    /// depth 1, `draw` draws with the target's width and height, and the result is read back
    /// into target.Pixels() (applied), so CPU and GPU agree at once. The framebuffer, viewport
    /// and GL switches bound before come back after.
    void DrawScene(RenderTexture& target, Color background, const std::function<void(int width, int height)>& draw);
    /// Keeps the frame just drawn (the part `viewport` of the drawable, in pixels) at the
    /// logical screen size, as the screen ReadScreen reads. Called after drawing, before present.
    void KeepShownFrame(Rect viewport);
    /// The GL texture holding a render target's colour when `pixels` are a target's this
    /// device draws into; 0 for any other texture (the renderer uploads those itself), and for
    /// the target DrawScene draws into (its CPU pixels are what it held before).
    unsigned TargetTexture(const Texture2D& pixels);

private:
    struct Impl;
    std::unique_ptr<Impl> m_Impl;
};

}  // namespace Engine
