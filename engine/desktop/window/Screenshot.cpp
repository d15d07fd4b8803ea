/*
 * Reads a rectangle of the frame buffer into memory as RGBA bytes, top row first, which is the row
 * order WritePng hands to the PNG encoder.
 */
#include "engine/desktop/window/Screenshot.h"

#include "engine/core/Log.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <cstring>

namespace Engine {

PixelImage Screenshot::Capture(int x, int y, int width, int height) {
    PixelImage img;
    // An empty area gives an image of size 0 x 0, which WritePng refuses.
    if (width <= 0 || height <= 0) return img;
    img.Width = width;
    img.Height = height;
    std::vector<std::uint8_t> bottomUp(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    img.Rgba.resize(bottomUp.size());
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    // OpenGL returns the bottom row first, so row r is taken from height - 1 - r: with a height of
    // 3, row 0 comes from row 2.
    for (int r = 0; r < height; ++r)
        std::memcpy(&img.Rgba[static_cast<std::size_t>(r) * row],
                    &bottomUp[static_cast<std::size_t>(height - 1 - r) * row], row);
    return img;
}

bool Screenshot::WritePng(const PixelImage& image, const std::string& path) {
    if (image.Width <= 0 || image.Height <= 0 ||
        !stbi_write_png(path.c_str(), image.Width, image.Height, 4, image.Rgba.data(), image.Width * 4)) {
        Log::Error("screenshot " + path + " could not be written");
        return false;
    }
    return true;
}

}  // namespace Engine
