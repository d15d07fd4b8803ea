/*
 * Turns the bytes of a PNG or JPEG file into a point-filtered RGBA texture through stb_image. The
 * pixels are decoded into a buffer of stb's own, checked for size, copied into the texture and
 * freed; bytes that cannot be decoded end in a FormatError.
 */
#include "framework/asset/ImageDecoder.h"

#include "engine/core/Error.h"
#include "engine/render/Texture2D.h"

#include <climits>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_MAX_DIMENSIONS 16384  // Engine::Texture2D::MaxSize: refused before the pixels are allocated
#include <stb_image.h>

namespace Vesk {

std::shared_ptr<Engine::Texture2D> ImageDecoder::Decode(std::span<const std::uint8_t> bytes, const std::string& name) {
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) throw Engine::FormatError(name + ": an image over 2 GiB");
    int width = 0, height = 0, channels = 0;
    // Textures keep their rows from the bottom.
    stbi_set_flip_vertically_on_load_thread(1);
    // The last argument asks for 4 channels whatever the file holds; `channels` receives the
    // file's own count, which is not used.
    stbi_uc* pixels =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (!pixels) throw Engine::FormatError(name + ": not a PNG or JPEG image (" + stbi_failure_reason() + ")");
    // Frees the pixels on each way out from here, the throw below included.
    std::unique_ptr<stbi_uc, void (*)(void*)> owned(pixels, &stbi_image_free);
    if (width > Engine::Texture2D::MaxSize || height > Engine::Texture2D::MaxSize)
        throw Engine::FormatError(name + ": an image of " + std::to_string(width) + " x " + std::to_string(height) +
                                  ", over the largest texture side of " + std::to_string(Engine::Texture2D::MaxSize));
    const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    // Starts as 1 x 1; LoadRawData then passes the real size along with the pixels.
    auto texture = std::make_shared<Engine::Texture2D>(1, 1, Engine::TextureFormat::RGBA32, false);
    texture->LoadRawData(width, height, Engine::TextureFormat::RGBA32, std::vector<std::uint8_t>(pixels, pixels + size));
    texture->SetFilter(Engine::FilterMode::Point);
    texture->SetName(name);
    texture->Apply();
    return texture;
}

}  // namespace Vesk
