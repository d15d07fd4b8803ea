#pragma once

#include <cstdint>
#include <vector>

namespace Engine {

class Texture2D;

/// PNG bytes of a texture, 8 bits a channel: Alpha8 as grey with alpha, RGB24 as RGB, RGBA32
/// as RGBA; rows from the top as PNG keeps them. Deflate through zlib.
class PngEncoder {
public:
    static std::vector<std::uint8_t> Encode(const Texture2D& texture);
};

}  // namespace Engine
