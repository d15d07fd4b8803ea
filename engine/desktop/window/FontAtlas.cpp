/*
 * Bakes a TrueType file into a 1024 by 1024 coverage bitmap and turns text into quads that sample
 * it. Load fills the glyph table, bitmap and metrics that Layout then reads, so Layout needs a
 * successful Load first. Layout works in baked pixels and leaves scaling to its caller.
 */
#include "engine/desktop/window/FontAtlas.h"

#include "engine/core/Log.h"

#include <stb_truetype.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace Engine {

std::string FontAtlas::DefaultFontPath() {
    for (const char* p : {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/TTF/DejaVuSans.ttf"})
        if (std::filesystem::exists(p)) return p;
    // With neither file present the first path still comes back, so Load fails and logs a path by
    // name.
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

bool FontAtlas::Load(const std::string& path, float pixelHeight) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (ttf.empty()) {
        Log::Error("font " + path + " could not be read (is fonts-dejavu-core installed?)");
        return false;
    }
    stbtt_fontinfo info;
    if (!stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) {
        Log::Error("font " + path + " is not a TrueType font");
        return false;
    }
    m_Width = 1024;
    m_Height = 1024;
    m_Bitmap.assign(static_cast<std::size_t>(m_Width * m_Height), 0);
    std::vector<stbtt_bakedchar> baked(m_Glyphs.size());
    int rows = stbtt_BakeFontBitmap(ttf.data(), 0, pixelHeight, m_Bitmap.data(), m_Width, m_Height, 32,
                                    static_cast<int>(baked.size()), baked.data());
    // stb_truetype returns the first unused row when all glyphs fit, and zero or a negative count
    // otherwise. Clearing the bitmap makes Loaded() false.
    if (rows <= 0) {
        Log::Error("font " + path + " does not fit its atlas");
        m_Bitmap.clear();
        return false;
    }
    for (std::size_t i = 0; i < baked.size(); ++i) {
        const auto& b = baked[i];
        m_Glyphs[i] = {b.x0 * 1.0f, b.y0 * 1.0f, b.x1 * 1.0f, b.y1 * 1.0f, b.xoff, b.yoff, b.xadvance};
    }
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    m_PixelHeight = pixelHeight;
    m_Ascent = static_cast<float>(ascent) * stbtt_ScaleForPixelHeight(&info, pixelHeight);
    return true;
}

std::vector<FontAtlas::Quad> FontAtlas::Layout(std::string_view text, float& advance) const {
    std::vector<Quad> quads;
    float pen = 0;
    for (std::size_t i = 0; i < text.size();) {
        // Decode one UTF-8 code point; anything malformed is skipped a byte at a time.
        unsigned char c = static_cast<unsigned char>(text[i]);
        std::uint32_t cp = c;
        std::size_t len = 1;
        if (c >= 0xC0 && c < 0xE0 && i + 1 < text.size()) {
            // The bytes 0xC3 0xA9 give (3 << 6) | 0x29 = 233, which is entry 201 of the glyph
            // table.
            cp = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu);
            len = 2;
        } else if (c >= 0xE0 && c < 0xF0) {
            len = 3;
            cp = 0;
        } else if (c >= 0xF0) {
            len = 4;
            cp = 0;
        }
        i += len;
        // Three and four byte sequences arrive here with cp 0 and are dropped without moving the
        // pen.
        if (cp < 32 || cp > 255) continue;
        const Glyph& g = m_Glyphs[cp - 32];
        Quad q;
        // stb measures offsets downwards from the baseline, so y is negated: OffY -30 with a
        // height of 30 spans 0 to 30. V swaps likewise, Y1 going with the quad's bottom edge.
        q.Min = {pen + g.OffX, -(g.OffY + (g.Y1 - g.Y0))};
        q.Max = {pen + g.OffX + (g.X1 - g.X0), -g.OffY};
        q.UvMin = {g.X0 / static_cast<float>(m_Width), g.Y1 / static_cast<float>(m_Height)};
        q.UvMax = {g.X1 / static_cast<float>(m_Width), g.Y0 / static_cast<float>(m_Height)};
        quads.push_back(q);
        pen += g.Advance;
    }
    advance = pen;
    return quads;
}

}  // namespace Engine
