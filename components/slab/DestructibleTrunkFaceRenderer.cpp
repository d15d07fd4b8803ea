/*
 * Owns a slab's mask texture and draws clip meshes into it with a brush material. The mask is
 * created by whichever comes first, a request for its texture or a paint, and starts white so that
 * an uncut slab counts as whole. Debug builds can also dump its alpha to disk after a paint.
 */
#include "components/slab/DestructibleTrunkFaceRenderer.h"

#include "components/capture/RenderTargetExtension.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/DataDirectory.h"
#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/PngEncoder.h"
#include "engine/render/RenderTexture.h"

DestructibleTrunkFaceRenderer::DestructibleTrunkFaceRenderer()
    : m_Brush(std::make_shared<Engine::Material>(Engine::Graphics::MaskBrushShader)) {}

DestructibleTrunkFaceRenderer::~DestructibleTrunkFaceRenderer() = default;

const std::shared_ptr<Engine::RenderTexture>& DestructibleTrunkFaceRenderer::GetRenderTexture() {
    if (!m_Mask) {
        m_Mask = std::make_shared<Engine::RenderTexture>(MaskSize, MaskSize, 0);
        Engine::Graphics::Current().Clear(*m_Mask, Engine::Color::White());
    }
    return m_Mask;
}

std::shared_ptr<Engine::Texture2D> DestructibleTrunkFaceRenderer::MaskTexture() {
    const auto& mask = GetRenderTexture();
    // Aliasing shared_ptr: it points at the pixels but counts as an owner of the whole render
    // texture.
    return {mask, &mask->Pixels()};
}

void DestructibleTrunkFaceRenderer::DrawBrushInTrunkSpace(const Engine::Mesh& mesh, Engine::Vec2 offset,
                                                          Engine::Vec2 trunkSize, ClipType clipType) {
    Engine::RenderTexture& target = *GetRenderTexture();
    // The slab's origin and size go to the brush because the mesh is in world coordinates and is
    // drawn with an identity matrix.
    m_Brush->SetVector("_ScaleOffset", {offset.x, offset.y, trunkSize.x, trunkSize.y});
    const int first = clipType == ClipType::Sub ? 0 : 2;
    Engine::Graphics& device = Engine::Graphics::Current();
    device.DrawMesh(target, mesh, Engine::Mat4::Identity(), *m_Brush, first);
    device.DrawMesh(target, mesh, Engine::Mat4::Identity(), *m_Brush, first + 1);
#ifndef NDEBUG
    if (m_DebugWriteMask) WriteMaskForDebugging();
#endif
}

std::filesystem::path DestructibleTrunkFaceRenderer::MaskDumpPath() {
    return Engine::DataDirectory::Get() / "debug" / "slab-mask.png";
}

void DestructibleTrunkFaceRenderer::WriteMaskForDebugging() {
    const std::filesystem::path path = MaskDumpPath();
    try {
        // The active target is global state that the readback may change, so it is put back before
        // encoding.
        const auto previous = Engine::RenderTexture::Active();
        auto alpha = RenderTargetExtension::ToTexture(m_Mask);
        Engine::RenderTexture::SetActive(previous);
        Engine::AtomicFile::Write(path, Engine::PngEncoder::Encode(*alpha));
    } catch (const Engine::Error& e) {
        // A failed dump is only a warning, as the cut has already been painted.
        Engine::Log::Warningf("slab mask not written to {}: {}", path.string(), e.what());
    }
}

// Drops this component's own reference; a material still holding the MaskTexture pointer keeps the
// mask alive.
void DestructibleTrunkFaceRenderer::OnDestroy() { m_Mask.reset(); }

void DestructibleTrunkFaceRenderer::Describe(Engine::TypeBuilder<DestructibleTrunkFaceRenderer>& b) {
    b.Base<Engine::Behaviour>().Field("debugWriteMask", &DestructibleTrunkFaceRenderer::m_DebugWriteMask);
}
