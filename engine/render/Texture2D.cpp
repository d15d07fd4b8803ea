/*
 * Keeps a texture's pixels in one tightly packed byte array and converts between those bytes and
 * float colours. Constructing, resizing and loading raw bytes check the size first, so the pixel
 * code can count on sides of at least 1. Writes mark the texture dirty until Apply raises its
 * version. Reading back goes through the current graphics device, from the active render target or
 * else from a temporary copy of the screen.
 */
#include "engine/render/Texture2D.h"

#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"

#include "engine/core/Error.h"
#include "engine/core/Rect.h"
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace Engine {

namespace {
void CheckSize(int w, int h) {
    if (w < 1 || h < 1 || w > Texture2D::MaxSize || h > Texture2D::MaxSize)
        throw ArgumentOutOfRangeError("texture size " + std::to_string(w) + " x " + std::to_string(h) +
                                      " must be within 1.." + std::to_string(Texture2D::MaxSize));
}
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f)); }
float ToFloat(std::uint8_t b) { return static_cast<float>(b) / 255.0f; }
}  // namespace

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain) : m_MipChain(mipChain) {
    Reinitialize(width, height, format);
}

// Both checks run before a member changes, so a throw leaves the old image whole. The byte vector
// is moved in, not copied.
void Texture2D::LoadRawData(int width, int height, TextureFormat format, std::vector<std::uint8_t> bytes) {
    CheckSize(width, height);
    const int bpp = format == TextureFormat::Alpha8 ? 1 : format == TextureFormat::RGB24 ? 3 : 4;
    // Rows carry no padding: 2 x 2 pixels of RGB24 must be exactly 12 bytes.
    if (bytes.size() != static_cast<std::size_t>(width) * height * bpp)
        throw ArgumentError("Texture2D::LoadRawData: " + std::to_string(bytes.size()) + " bytes for " +
                            std::to_string(width) + " x " + std::to_string(height) + " pixels of " +
                            std::to_string(bpp) + " bytes");
    m_Width = width;
    m_Height = height;
    m_Format = format;
    m_Data = std::move(bytes);
    m_Dirty = true;
}

// Callers asking for one path share one texture, which the static map keeps alive. It starts as a
// single white pixel, already applied, with the path recorded for the front end.
std::shared_ptr<Texture2D> Texture2D::FromResource(std::string_view path) {
    static std::map<std::string, std::shared_ptr<Texture2D>, std::less<>> cache;
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    auto t = std::make_shared<Texture2D>(1, 1);
    t->m_SourcePath = std::string(path);
    // "ui/icon" is named "icon". Without a slash find_last_of returns npos, and adding 1 wraps to
    // 0, so the whole path becomes the name.
    t->m_Name = t->m_SourcePath.substr(t->m_SourcePath.find_last_of('/') + 1);
    t->Fill(Color::White());
    t->Apply();
    cache.emplace(std::string(path), t);
    return t;
}

int Texture2D::BytesPerPixel() const {
    switch (m_Format) {
        case TextureFormat::Alpha8: return 1;
        case TextureFormat::RGB24: return 3;
        case TextureFormat::RGBA32: return 4;
    }
    return 4;
}

void Texture2D::Reinitialize(int width, int height, TextureFormat format) {
    CheckSize(width, height);
    m_Width = width;
    m_Height = height;
    // The format must be set before the bytes are assigned, because BytesPerPixel reads it to size
    // the array.
    m_Format = format;
    m_Data.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                      static_cast<std::size_t>(BytesPerPixel()), 0);
    m_Dirty = true;
}

Color Texture2D::GetPixel(int x, int y) const {
    // std::clamp needs a low bound no higher than the high one, which holds because neither side
    // is ever below 1 here.
    x = std::clamp(x, 0, m_Width - 1);
    y = std::clamp(y, 0, m_Height - 1);
    // In an RGB24 texture 4 wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 3 = 27.
    const std::uint8_t* p = &m_Data[(static_cast<std::size_t>(y) * m_Width + x) * BytesPerPixel()];
    switch (m_Format) {
        case TextureFormat::Alpha8: return {1, 1, 1, ToFloat(p[0])};
        case TextureFormat::RGB24: return {ToFloat(p[0]), ToFloat(p[1]), ToFloat(p[2]), 1};
        case TextureFormat::RGBA32: return {ToFloat(p[0]), ToFloat(p[1]), ToFloat(p[2]), ToFloat(p[3])};
    }
    return {};
}

// Unused trailing bytes are zero, and callers copy just the first BytesPerPixel of them. Alpha8
// drops the colour and RGB24 the alpha.
std::array<std::uint8_t, 4> Texture2D::Encode(Color c) const {
    switch (m_Format) {
        case TextureFormat::Alpha8: return {ToByte(c.a), 0, 0, 0};
        case TextureFormat::RGB24: return {ToByte(c.r), ToByte(c.g), ToByte(c.b), 0};
        case TextureFormat::RGBA32: return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
    }
    return {};
}

void Texture2D::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= m_Width || y >= m_Height) return;
    const auto bytes = Encode(c);
    std::copy_n(bytes.begin(), BytesPerPixel(), &m_Data[(static_cast<std::size_t>(y) * m_Width + x) * BytesPerPixel()]);
    m_Dirty = true;
}

std::vector<Color> Texture2D::GetPixels() const {
    std::vector<Color> out;
    out.reserve(static_cast<std::size_t>(m_Width) * m_Height);
    for (int y = 0; y < m_Height; ++y)
        for (int x = 0; x < m_Width; ++x) out.push_back(GetPixel(x, y));
    return out;
}

void Texture2D::SetPixels(const std::vector<Color>& pixels) { SetPixels(0, 0, m_Width, m_Height, pixels); }

void Texture2D::SetPixels(int x, int y, int w, int h, const std::vector<Color>& pixels) {
    // The whole block is checked before the first write, so a rejected call changes no pixel.
    if (x < 0 || y < 0 || w < 0 || h < 0 || x + w > m_Width || y + h > m_Height)
        throw ArgumentError("pixel block (" + std::to_string(x) + ", " + std::to_string(y) + ", " +
                            std::to_string(w) + ", " + std::to_string(h) + ") leaves the " + std::to_string(m_Width) +
                            " x " + std::to_string(m_Height) + " texture");
    if (pixels.size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h))
        throw ArgumentError("pixel block of " + std::to_string(w) + " x " + std::to_string(h) + " got " +
                            std::to_string(pixels.size()) + " colours");
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) SetPixel(x + i, y + j, pixels[static_cast<std::size_t>(j) * w + i]);
}

void Texture2D::ReadPixels(Rect source, int destX, int destY) {
    std::shared_ptr<RenderTexture> from = RenderTexture::Active();
    // The active target's own pixels are the source here, so there is nothing to copy.
    if (from && &from->Pixels() == this) return;
    // Declared outside the branch because `src` may refer to it until the copy ends.
    std::unique_ptr<Texture2D> screen;
    if (from) {
        // Must come before the target's pixels are read. The software device does nothing here, as
        // it draws straight into them.
        Graphics::Current().Resolve(*from);
    } else {
        screen = std::make_unique<Texture2D>(Screen::Width(), Screen::Height(), TextureFormat::RGB24, false);
        Graphics::Current().ReadScreen(*screen);
    }
    const Texture2D& src = from ? from->Pixels() : *screen;
    // The casts drop fractions, so a source x of 10.9 starts at column 10.
    auto x0 = static_cast<int>(source.x), y0 = static_cast<int>(source.y);
    auto w = static_cast<int>(source.width), h = static_cast<int>(source.height);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            int sx = x0 + i, sy = y0 + j;
            // GetPixel would clamp these coordinates and smear the edge pixels over the
            // destination. SetPixel does the skipping on the destination side.
            if (sx < 0 || sy < 0 || sx >= src.Width() || sy >= src.Height()) continue;
            SetPixel(destX + i, destY + j, src.GetPixel(sx, sy));
        }
}

void Texture2D::Fill(Color c) {
    // One pixel encoded, then copied: masks of a million texels are cleared every cut.
    SetPixel(0, 0, c);
    const auto bpp = static_cast<std::size_t>(BytesPerPixel());
    // Starts at the second pixel, since the first is the pattern being copied; SetPixel has
    // already marked the texture dirty.
    for (std::size_t i = bpp; i < m_Data.size(); i += bpp) std::copy_n(m_Data.begin(), bpp, m_Data.begin() + static_cast<std::ptrdiff_t>(i));
}

}  // namespace Engine
