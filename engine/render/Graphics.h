#pragma once

#include "engine/core/Color.h"
#include "engine/core/Mat4.h"

#include <memory>

namespace Engine {

class Material;
class Mesh;
class RenderTexture;
class Texture2D;

/// Draws into render targets and reads the screen. The window installs a GPU device; until
/// then (headless runs, tests) a software device does the same work on the CPU, so a mask
/// painted headless holds what the window paints, within a texel along edges.
///
/// Built-in brush shader "Hidden/MaskBrush": a world point p lands at texture coordinate
/// ((p.x - s.x) / s.z, (p.y - s.y) / s.w) with s the material's vector "_ScaleOffset".
/// Passes 0 and 1 erase (transparent black), passes 2 and 3 restore (opaque white); passes
/// 0 and 2 fill the triangles, 1 and 3 trace the mesh's outline one texel wide, so the
/// painted area reaches every texel its border touches.
class Graphics {
public:
    static constexpr const char* MaskBrushShader = "Hidden/MaskBrush";

    virtual ~Graphics() = default;

    /// The process-wide device; a software one until the front end installs its own.
    static Graphics& Current();
    /// Installs `device` (null: back to a fresh software one) and returns the previous.
    static std::unique_ptr<Graphics> SetCurrent(std::unique_ptr<Graphics> device);

    /// Colour only: a target's depth is left alone.
    virtual void Clear(RenderTexture& target, Color color) = 0;
    /// Draws `mesh` (transformed by `matrix`) into `target` with `pass` of `material`'s shader.
    /// ArgumentError for a shader the device does not know or a pass it does not have.
    virtual void DrawMesh(RenderTexture& target, const Mesh& mesh, const Mat4& matrix, const Material& material,
                          int pass) = 0;
    /// Makes `target.Pixels()` hold what was drawn into it (a GPU device reads it back).
    virtual void Resolve(RenderTexture& target) = 0;
    /// Copies the last frame shown, `into`'s size from the bottom-left of the screen, into
    /// `into` (RGB). The software device shows the background of the first camera drawn.
    virtual void ReadScreen(Texture2D& into) = 0;
};

}  // namespace Engine
