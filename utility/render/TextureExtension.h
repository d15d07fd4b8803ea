#pragma once

#include <memory>

namespace Engine {
class Texture2D;
}

namespace Orlo::Extension {

struct TextureExtension {
    /// A new texture turned a quarter: W × H becomes H × W (RGBA32, with mip maps). Clockwise,
    /// pixel (x, y) goes to (y, W − 1 − x); counter-clockwise to (H − 1 − y, x). The source is
    /// unchanged; the new one is applied.
    static std::shared_ptr<Engine::Texture2D> Rotate(const Engine::Texture2D& texture, bool clockwise = true);
};

}  // namespace Orlo::Extension
