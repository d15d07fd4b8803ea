#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace Engine {
class Texture2D;
}

namespace Vesk {

/// PNG and JPEG files to RGBA textures, rows from the bottom as textures keep them.
class ImageDecoder {
public:
    /// FormatError naming `name` when the bytes are not a PNG or JPEG image this decodes.
    static std::shared_ptr<Engine::Texture2D> Decode(std::span<const std::uint8_t> bytes, const std::string& name);
};

}  // namespace Vesk
