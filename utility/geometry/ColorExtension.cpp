/*
 * Edits colours by channel or by hue, saturation and value, and converts them to and from packed
 * integers and hex text. The HSV setters go through ToHsv, change the parts they are given and
 * rebuild with FromHsv, carrying alpha across unchanged. Packing and text output share Byte, while
 * both text readers share ReadHtml, which checks the digits before any channel is used.
 */
#include "utility/geometry/ColorExtension.h"

#include "engine/core/Error.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fmt/format.h>

namespace Orlo::Extension {

namespace {

float Channel01(float v) { return v >= 0 ? std::min(v, 1.0f) : 0.0f; }  // NaN → 0

// Truncates instead of rounding: 0.5 gives 127, and only a channel of 1 or more gives 255.
int Byte(float v) { return static_cast<int>(Channel01(v) * 255.0f); }

struct Hsv {
    float H, S, V;
};

// Hue is a fraction of a full turn, 0 up to 1. Grey has no hue and gets 0, so raising its
// saturation turns it red; black also gets saturation 0.
Hsv ToHsv(Engine::Color c) {
    const float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b}), d = mx - mn;
    float h = 0;
    if (d > 0) {
        // Adding 6 before the remainder keeps hues just below red positive: (1, 0, 0.5) gives
        // -0.5, then 5.5, then about 0.917.
        if (mx == c.r) h = std::fmod((c.g - c.b) / d + 6.0f, 6.0f);
        else if (mx == c.g) h = (c.b - c.r) / d + 2.0f;
        else h = (c.r - c.g) / d + 4.0f;
        h /= 6.0f;
    }
    return {h, mx > 0 ? d / mx : 0.0f, mx};
}

// Hue wraps around, while saturation and value are clamped. Hue 1.25 at full saturation and value
// becomes 0.25, then 1.5: sector 1 with f = 0.5, giving (0.5, 1, 0).
Engine::Color FromHsv(Hsv hsv, float alpha) {
    // A non-finite hue becomes 0, since casting it to int below would be undefined.
    float h = std::isfinite(hsv.H) ? hsv.H - std::floor(hsv.H) : 0.0f;
    const float s = Channel01(hsv.S), v = Channel01(hsv.V);
    h *= 6.0f;
    // A tiny negative hue can round up to exactly 1 after wrapping, making h 6; the remainder
    // brings it back to sector 0.
    const int sector = static_cast<int>(h) % 6;
    const float f = h - std::floor(h), p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    const std::array<Engine::Color, 6> table{{{v, t, p}, {q, v, p}, {p, v, t}, {p, q, v}, {t, p, v}, {v, p, q}}};
    return table[static_cast<std::size_t>(sector)].WithAlpha(alpha);
}

int HexDigit(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}

/// The channels of `html` (without its "#" signs), each ÷ 255; FormatError unless exactly
/// `channels` pairs of hex digits are there.
std::array<float, 4> ReadHtml(std::string_view html, std::size_t channels, const char* caller) {
    std::string digits;
    // Drops "#" wherever it stands, so the digit count and the error positions refer to the
    // remaining characters.
    for (char ch : html)
        if (ch != '#') digits.push_back(ch);
    // Throws on every call, so the code after a failed check does not run. At most 40 characters
    // of the input go into the message.
    auto fail = [&](const std::string& why) {
        std::string shown(html.substr(0, 40));
        throw Engine::FormatError(fmt::format("ColorExtension::{}: '{}'{} {}", caller, shown,
                                              html.size() > 40 ? "..." : "", why));
    };
    if (digits.size() != channels * 2) fail(fmt::format("needs {} hex digits, has {}", channels * 2, digits.size()));
    // The fourth entry stays 1 when only three channels are read.
    std::array<float, 4> out{0, 0, 0, 1};
    for (std::size_t i = 0; i < channels; ++i) {
        const int hi = HexDigit(digits[i * 2]), lo = HexDigit(digits[i * 2 + 1]);
        // For "#12g456" the digits are "12g456" and the reported position is 2.
        if (hi < 0 || lo < 0) fail(fmt::format("has a character that is not a hex digit at {}", i * 2 + (hi < 0 ? 0 : 1)));
        out[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return out;
}

}  // namespace

Engine::Color ColorExtension::SetR(Engine::Color c, float v) { c.r = Channel01(v); return c; }
Engine::Color ColorExtension::SetG(Engine::Color c, float v) { c.g = Channel01(v); return c; }
Engine::Color ColorExtension::SetB(Engine::Color c, float v) { c.b = Channel01(v); return c; }
Engine::Color ColorExtension::SetA(Engine::Color c, float v) { c.a = Channel01(v); return c; }

// The weights are powers of 255, not 256, so the result differs from the low bits of ToArgb32:
// pure green gives 65025 here and 65280 there.
int ColorExtension::GetRgbValue(Engine::Color c) { return Byte(c.b) + Byte(c.g) * 255 + Byte(c.r) * 65025; }

float ColorExtension::GetH(Engine::Color c) { return ToHsv(c).H; }
float ColorExtension::GetS(Engine::Color c) { return ToHsv(c).S; }
float ColorExtension::GetV(Engine::Color c) { return ToHsv(c).V; }

Engine::Color ColorExtension::SetH(Engine::Color c, float h) {
    Hsv hsv = ToHsv(c);
    hsv.H = h;
    return FromHsv(hsv, c.a);
}

Engine::Color ColorExtension::SetS(Engine::Color c, float s) {
    Hsv hsv = ToHsv(c);
    hsv.S = s;
    return FromHsv(hsv, c.a);
}

Engine::Color ColorExtension::SetV(Engine::Color c, float v) {
    Hsv hsv = ToHsv(c);
    hsv.V = v;
    return FromHsv(hsv, c.a);
}

Engine::Color ColorExtension::SetHsv(Engine::Color c, float h, float s, float v) { return FromHsv({h, s, v}, c.a); }

// Does not clamp: a channel of 1.5 becomes -0.5.
Engine::Color ColorExtension::ComplementaryColor(Engine::Color c, bool inverseAlpha) {
    return {1 - c.r, 1 - c.g, 1 - c.b, inverseAlpha ? 1 - c.a : c.a};
}

// The weights add up to 1, so white gives 1; pure green gives about 0.83.
float ColorExtension::GetPerceivedBrightness(Engine::Color c) {
    return std::sqrt(0.241f * c.r * c.r + 0.691f * c.g * c.g + 0.068f * c.b * c.b);
}

std::uint32_t ColorExtension::ToArgb32(Engine::Color c) {
    // The unsigned type matters for alpha, because shifting 255 left by 24 does not fit a signed
    // 32-bit int.
    auto b = [](float v) { return static_cast<std::uint32_t>(Byte(v)); };
    return (b(c.a) << 24) | (b(c.r) << 16) | (b(c.g) << 8) | b(c.b);
}

Engine::Color ColorExtension::FromArgb32(std::uint32_t argb) {
    auto ch = [argb](int shift) { return static_cast<float>((argb >> shift) & 0xffu) / 255.0f; };
    return {ch(16), ch(8), ch(0), ch(24)};
}

std::string ColorExtension::GetHtmlRgb(Engine::Color c) {
    return fmt::format("#{:02x}{:02x}{:02x}", Byte(c.r), Byte(c.g), Byte(c.b));
}

std::string ColorExtension::GetHtmlRgba(Engine::Color c) {
    return fmt::format("#{:02x}{:02x}{:02x}{:02x}", Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
}

Engine::Color ColorExtension::SetHtmlRgb(Engine::Color c, std::string_view html) {
    const auto v = ReadHtml(html, 3, "SetHtmlRgb");
    return {v[0], v[1], v[2], c.a};
}

// The colour passed in is unused, as the text supplies all four channels.
Engine::Color ColorExtension::SetHtmlRgba(Engine::Color, std::string_view html) {
    const auto v = ReadHtml(html, 4, "SetHtmlRgba");
    return {v[0], v[1], v[2], v[3]};
}

Engine::Color ColorExtension::Normalize(Engine::Color c) {
    const float length = std::sqrt(c.r * c.r + c.g * c.g + c.b * c.b);
    // The negated comparison also catches a NaN length, and the second test catches an overflowing
    // one.
    if (!(length > 0) || !std::isfinite(length)) return {0, 0, 0, c.a};
    return {c.r / length, c.g / length, c.b / length, c.a};
}

Engine::Color ColorExtension::Clamp(Engine::Color c, float min, float max) {
    // A NaN channel fails the comparison and becomes `min`.
    auto k = [min, max](float v) { return v >= min ? std::min(v, max) : min; };
    return {k(c.r), k(c.g), k(c.b), k(c.a)};
}

Engine::Color ColorExtension::Clamp(Engine::Color c, Engine::Color a, Engine::Color b) {
    auto k = [](float v, float x, float y) {
        const float lo = std::min(x, y), hi = std::max(x, y);
        return v >= lo ? std::min(v, hi) : lo;
    };
    return {k(c.r, a.r, b.r), k(c.g, a.g, b.g), k(c.b, a.b, b.b), k(c.a, a.a, b.a)};
}

}  // namespace Orlo::Extension
