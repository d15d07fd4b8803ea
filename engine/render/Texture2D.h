#pragma once

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/Rect.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class TextureFormat { Alpha8, RGB24, RGBA32 };
enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp };

/// Pixels kept on the CPU, eight bits a channel, rows from the bottom. `Apply` marks a new
/// version for the front end to upload. A texture loaded by resource path has no pixels
/// here; the front end reads its image file. An Object, so the front end's copy of it is
/// keyed by handle and freed once the texture is gone.
class Texture2D : public Object {
public:
    static constexpr int MaxSize = 16384;

    /// Throws ArgumentOutOfRangeError for a side outside 1..MaxSize.
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = true);
    /// The image resource at `path` (cached per path), drawn by the front end.
    static std::shared_ptr<Texture2D> FromResource(std::string_view path);

    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    TextureFormat Format() const { return m_Format; }
    bool MipChain() const { return m_MipChain; }
    const std::string& Name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    /// Resource path of an image file, empty for textures written pixel by pixel.
    const std::string& SourcePath() const { return m_SourcePath; }
    FilterMode Filter() const { return m_Filter; }
    void SetFilter(FilterMode f) { m_Filter = f; }
    TextureWrapMode Wrap() const { return m_Wrap; }
    void SetWrap(TextureWrapMode w) { m_Wrap = w; }

    /// Coordinates outside the texture read the nearest edge pixel. Alpha8 reads as white
    /// with its alpha; RGB24 as opaque.
    Color GetPixel(int x, int y) const;
    /// Writes outside the texture are ignored. Channels are clamped to 0..1 and stored in 8 bits.
    void SetPixel(int x, int y, Color c);
    /// All pixels, row by row from the bottom.
    std::vector<Color> GetPixels() const;
    /// Throws ArgumentError unless `pixels` holds exactly width × height colours.
    void SetPixels(const std::vector<Color>& pixels);
    /// A block; throws ArgumentError when it leaves the texture or the count is wrong.
    void SetPixels(int x, int y, int blockWidth, int blockHeight, const std::vector<Color>& pixels);
    void Fill(Color c);
    /// Copies `source` (pixels of the active RenderTexture, else of the screen as last shown,
    /// through Graphics) to (destX, destY); the parts outside either texture are skipped.
    void ReadPixels(Rect source, int destX, int destY);
    /// Changes size and format; the pixels become transparent black.
    void Reinitialize(int width, int height, TextureFormat format);

    /// Takes `width` × `height` pixels of raw bytes in `format`, rows from the bottom (a decoded
    /// image, without a per-pixel copy). ArgumentError when the byte count does not match.
    void LoadRawData(int width, int height, TextureFormat format, std::vector<std::uint8_t> bytes);
    /// Publishes the written pixels (and a new size): the front end uploads them again.
    void Apply() { ++m_Version; m_Dirty = false; }
    /// Moves on every Apply.
    std::uint64_t Version() const { return m_Version; }
    /// Pixels were written since the last Apply.
    bool IsDirty() const { return m_Dirty; }
    /// Raw bytes, 1, 3 or 4 per pixel by format.
    const std::vector<std::uint8_t>& RawData() const { return m_Data; }
    /// The raw bytes for a writer that fills many pixels at once (rows from the bottom);
    /// marks the texture written.
    std::vector<std::uint8_t>& WritableData() {
        m_Dirty = true;
        return m_Data;
    }
    /// The bytes `c` is stored as in this texture's format (BytesPerPixel of them).
    std::array<std::uint8_t, 4> Encode(Color c) const;
    int BytesPerPixel() const;

private:
    std::string m_Name;
    std::string m_SourcePath;
    int m_Width = 0, m_Height = 0;
    TextureFormat m_Format = TextureFormat::RGBA32;
    bool m_MipChain = true;
    FilterMode m_Filter = FilterMode::Bilinear;
    TextureWrapMode m_Wrap = TextureWrapMode::Repeat;
    std::vector<std::uint8_t> m_Data;
    std::uint64_t m_Version = 0;
    bool m_Dirty = false;
};

}  // namespace Engine
