#pragma once

#include "engine/core/Vec2.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// One baked font: glyph boxes for the Latin-1 range in a single-channel bitmap.
class FontAtlas {
public:
    struct Quad {
        Vec2 Min, Max;      ///< in pixels at the baked size, y up, from the pen position
        Vec2 UvMin, UvMax;
    };

    /// False (logged) when the font file cannot be read or baked.
    bool Load(const std::string& ttfPath, float pixelHeight);
    bool Loaded() const { return !m_Bitmap.empty(); }

    /// Glyph quads of a UTF-8 line; characters outside the baked range are skipped.
    std::vector<Quad> Layout(std::string_view text, float& advance) const;
    float PixelHeight() const { return m_PixelHeight; }
    float Ascent() const { return m_Ascent; }
    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    const std::vector<std::uint8_t>& Bitmap() const { return m_Bitmap; }

    /// Finds DejaVu Sans where Debian puts it.
    static std::string DefaultFontPath();

private:
    struct Glyph {
        float X0, Y0, X1, Y1;  // in the bitmap
        float OffX, OffY, Advance;
    };
    std::array<Glyph, 224> m_Glyphs{};  // code points 32..255
    std::vector<std::uint8_t> m_Bitmap;
    int m_Width = 0, m_Height = 0;
    float m_PixelHeight = 0, m_Ascent = 0;
};

}  // namespace Engine
