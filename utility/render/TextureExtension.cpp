/*
 * Makes a new texture holding the source turned by a quarter, pixel by pixel; width and height
 * change places.
 */
#include "utility/render/TextureExtension.h"

#include "engine/render/Texture2D.h"

namespace Orlo::Extension {

std::shared_ptr<Engine::Texture2D> TextureExtension::Rotate(const Engine::Texture2D& source, bool clockwise) {
    const int w = source.Width(), h = source.Height();
    auto out = std::make_shared<Engine::Texture2D>(h, w);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Engine::Color c = source.GetPixel(x, y);
            // In a source 3 wide and 2 high, pixel (0,0) goes to (0,2) clockwise and to (1,0) the
            // other way.
            if (clockwise) out->SetPixel(y, w - 1 - x, c);
            else out->SetPixel(h - 1 - y, x, c);
        }
    out->Apply();
    return out;
}

}  // namespace Orlo::Extension
