/*
 * Writes a texture as a PNG in memory. Encode lays the pixels out as unfiltered rows, deflates
 * them in one call and wraps the result in the signature and the IHDR, IDAT and IEND chunks. The
 * two helpers append big-endian numbers and framed chunks to a growing byte buffer.
 */
#include "engine/render/PngEncoder.h"

#include "engine/core/Error.h"
#include "engine/render/Texture2D.h"

#include <zlib.h>

#include <array>
#include <string_view>

namespace Engine {

namespace {

// Highest byte first, as PNG wants: 720 goes out as 0, 0, 2, 208.
void PngPutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void PngChunk(std::vector<std::uint8_t>& out, std::string_view type, const std::vector<std::uint8_t>& data) {
    PngPutU32(out, static_cast<std::uint32_t>(data.size()));
    // Taken after the length is written, because the checksum covers the type and the data but not
    // the length.
    const std::size_t start = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc = crc32(0, out.data() + start, static_cast<uInt>(out.size() - start));
    PngPutU32(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

std::vector<std::uint8_t> PngEncoder::Encode(const Texture2D& texture) {
    const int w = texture.Width(), h = texture.Height();
    // Alpha8 stores one byte a pixel but goes out as two, so channels counts output bytes while
    // bpp below counts stored ones.
    const int channels = texture.Format() == TextureFormat::Alpha8 ? 2 : texture.BytesPerPixel();
    const std::uint8_t colourType = channels == 2 ? 4 : channels == 3 ? 2 : 6;
    const auto row = static_cast<std::size_t>(w) * static_cast<std::size_t>(channels);
    // Each row: filter type 0, then the pixels, top row first.
    std::vector<std::uint8_t> raw;
    raw.reserve((row + 1) * static_cast<std::size_t>(h));
    const std::vector<std::uint8_t>& data = texture.RawData();
    const auto bpp = static_cast<std::size_t>(texture.BytesPerPixel());
    // Stored rows run from the bottom up, so the last one is written first.
    for (int y = h - 1; y >= 0; --y) {
        raw.push_back(0);
        const std::size_t base = static_cast<std::size_t>(y) * static_cast<std::size_t>(w) * bpp;
        if (channels == 2) {
            for (int x = 0; x < w; ++x) {
                // White grey value; the picture is in the alpha alone.
                raw.push_back(255);
                raw.push_back(data[base + static_cast<std::size_t>(x)]);
            }
        } else {
            raw.insert(raw.end(), data.begin() + static_cast<std::ptrdiff_t>(base),
                       data.begin() + static_cast<std::ptrdiff_t>(base + row));
        }
    }
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> packed(packedSize);
    // Level 1: captures are written while the game runs; size matters less than the frame.
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 1) != Z_OK)
        throw Error("PngEncoder::Encode: deflate failed for a " + std::to_string(w) + "x" + std::to_string(h) + " texture");
    // The buffer was sized for the worst case. compress2 has set packedSize to the real length,
    // and the unused tail must stay out of the chunk.
    packed.resize(packedSize);

    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<std::uint8_t> header;
    PngPutU32(header, static_cast<std::uint32_t>(w));
    PngPutU32(header, static_cast<std::uint32_t>(h));
    // Bit depth 8, the colour type, then deflate, the standard filter set and no interlacing.
    for (std::uint8_t b : std::array<std::uint8_t, 5>{8, colourType, 0, 0, 0}) header.push_back(b);
    PngChunk(out, "IHDR", header);
    PngChunk(out, "IDAT", packed);
    PngChunk(out, "IEND", {});
    return out;
}

}  // namespace Engine
