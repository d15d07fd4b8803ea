#pragma once

#include "engine/render/Graphics.h"

namespace Engine {

/// The CPU device: rasterises brush passes at texel centres (a texel is inside when its
/// centre is inside or on an edge) and traces outlines with a one-texel line.
class SoftwareGraphics final : public Graphics {
public:
    void Clear(RenderTexture& target, Color color) override;
    void DrawMesh(RenderTexture& target, const Mesh& mesh, const Mat4& matrix, const Material& material,
                  int pass) override;
    void Resolve(RenderTexture&) override {}
    void ReadScreen(Texture2D& into) override;
};

}  // namespace Engine
