#pragma once

#include "components/slab/ClipType.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Vec2.h"

#include <filesystem>
#include <memory>

namespace Engine {
class Material;
class Mesh;
class RenderTexture;
class Texture2D;
}  // namespace Engine

/// Paints a slab's cuts into its mask, the texture its face material hides cut parts with
/// (opaque white = material, transparent = cut). Painting goes through Engine::Graphics: the
/// GPU in a window, the CPU headless, with the same brush passes.
class DestructibleTrunkFaceRenderer : public Engine::Behaviour {
public:
    static constexpr int MaskSize = 1024;

    DestructibleTrunkFaceRenderer();
    ~DestructibleTrunkFaceRenderer() override;

    /// The mask, made on first use: MaskSize square, no depth, cleared to white.
    const std::shared_ptr<Engine::RenderTexture>& GetRenderTexture();
    /// The mask's pixels as a texture a material can hold (it keeps the mask alive).
    std::shared_ptr<Engine::Texture2D> MaskTexture();
    /// Paints `mesh` (world coordinates) into the mask of a slab at `offset` of `trunkSize`:
    /// brush passes 0 then 1 for Sub, 2 then 3 for Add.
    void DrawBrushInTrunkSpace(const Engine::Mesh& mesh, Engine::Vec2 offset, Engine::Vec2 trunkSize, ClipType clipType);

    const std::shared_ptr<Engine::Material>& BrushMaterial() const { return m_Brush; }

    /// Development builds only: after every paint the mask's alpha is written as a PNG to
    /// MaskDumpPath() (atomically), for looking at what the brush did. Release builds ignore it.
    void SetDebugWriteMask(bool on) { m_DebugWriteMask = on; }
    bool DebugWriteMask() const { return m_DebugWriteMask; }
    static void Describe(Engine::TypeBuilder<DestructibleTrunkFaceRenderer>& b);
    /// Under the data directory: debug/slab-mask.png.
    static std::filesystem::path MaskDumpPath();

protected:
    void OnDestroy() override;

private:
    void WriteMaskForDebugging();

    std::shared_ptr<Engine::RenderTexture> m_Mask;
    std::shared_ptr<Engine::Material> m_Brush;
    bool m_DebugWriteMask = false;
};
