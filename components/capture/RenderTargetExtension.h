#pragma once

#include <memory>

namespace Engine {
class RenderTexture;
class Texture2D;
}  // namespace Engine

namespace RenderTargetExtension {

/// A new texture with the alpha of `rTex` (single-channel Alpha8, no mipmaps). `rTex` is left
/// the active read source. ArgumentNullError for none.
std::shared_ptr<Engine::Texture2D> ToTexture(const std::shared_ptr<Engine::RenderTexture>& rTex);

}  // namespace RenderTargetExtension
