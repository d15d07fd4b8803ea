#pragma once

#include "engine/core/Color.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Orlo::Extension {

/// Colour channels, packing and text. Packing clamps each channel to 0–1 first (NaN counts
/// as 0), so a channel out of range never spills into its neighbour's bits. Colour text is
/// checked before it is read: "#" signs are dropped, then exactly 6 (RGB) or 8 (RGBA) hex
/// digits must remain, else Engine::FormatError names the text.
struct ColorExtension {
    static Engine::Color SetR(Engine::Color c, float v);
    static Engine::Color SetG(Engine::Color c, float v);
    static Engine::Color SetB(Engine::Color c, float v);
    static Engine::Color SetA(Engine::Color c, float v);
    /// ⌊b·255⌋ + ⌊g·255⌋·255 + ⌊r·255⌋·65025 (base 255).
    static int GetRgbValue(Engine::Color c);
    static float GetH(Engine::Color c);
    static float GetS(Engine::Color c);
    static float GetV(Engine::Color c);
    static Engine::Color SetH(Engine::Color c, float h);
    static Engine::Color SetS(Engine::Color c, float s);
    static Engine::Color SetV(Engine::Color c, float v);
    static Engine::Color SetHsv(Engine::Color c, float h, float s, float v);
    static Engine::Color ComplementaryColor(Engine::Color c, bool inverseAlpha = false);
    static float GrayLevel(Engine::Color c) { return (c.r + c.g + c.b) / 3.0f; }
    static float GetPerceivedBrightness(Engine::Color c);
    /// Alpha, red, green, blue bytes from the high end.
    static std::uint32_t ToArgb32(Engine::Color c);
    static Engine::Color FromArgb32(std::uint32_t argb);
    static std::string GetHtmlRgb(Engine::Color c);
    static std::string GetHtmlRgba(Engine::Color c);
    /// Keeps the colour's alpha.
    static Engine::Color SetHtmlRgb(Engine::Color c, std::string_view html);
    static Engine::Color SetHtmlRgba(Engine::Color c, std::string_view html);
    /// (r, g, b) scaled to unit length; black stays black. Alpha kept.
    static Engine::Color Normalize(Engine::Color c);
    static Engine::Color Clamp(Engine::Color c, float min, float max);
    /// Each channel between the two colours' channels, the smaller as lower bound.
    static Engine::Color Clamp(Engine::Color c, Engine::Color a, Engine::Color b);
};

}  // namespace Orlo::Extension
