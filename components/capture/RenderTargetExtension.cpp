/*
 * Reads a render target back into a new texture of the same size, then uploads it for drawing.
 */
#include "components/capture/RenderTargetExtension.h"

#include "engine/core/Error.h"
#include "engine/render/RenderTexture.h"

namespace RenderTargetExtension {

std::shared_ptr<Engine::Texture2D> ToTexture(const std::shared_ptr<Engine::RenderTexture>& rTex) {
    if (!rTex) throw Engine::ArgumentNullError("RenderTargetExtension::ToTexture: no render target");
    auto tex = std::make_shared<Engine::Texture2D>(rTex->Width(), rTex->Height(), Engine::TextureFormat::Alpha8, false);
    // ReadPixels takes its pixels from the active render texture, so the target has to be made
    // active first.
    Engine::RenderTexture::SetActive(rTex);
    tex->ReadPixels({0, 0, static_cast<float>(rTex->Width()), static_cast<float>(rTex->Height())}, 0, 0);
    tex->Apply();
    return tex;
}

}  // namespace RenderTargetExtension
