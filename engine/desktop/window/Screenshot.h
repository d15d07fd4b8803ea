#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

/// Pixels read back from the frame buffer, rows from the top.
struct PixelImage {
    int Width = 0, Height = 0;
    std::vector<std::uint8_t> Rgba;
};

class Screenshot {
public:
    /// Reads the given part of the current frame buffer.
    static PixelImage Capture(int x, int y, int width, int height);
    /// False (logged with the path) when the file cannot be written.
    static bool WritePng(const PixelImage& image, const std::string& path);
};

}  // namespace Engine
