#pragma once

#include <cstddef>
#include <string>
#include <string_view>

/// Conversions at the edges where UTF-16 texts meet UTF-8 bytes, files and the engine.
/// Nothing is lost silently except what cannot be encoded: a lone surrogate, or an
/// invalid UTF-8 sequence, becomes U+FFFD.
namespace Orlo::Extension::Utf16 {

std::string ToUtf8(std::u16string_view text);
std::u16string FromUtf8(std::string_view text);

/// 2 when a valid surrogate pair starts at `index`, else 1.
inline std::size_t CodePointLength(std::u16string_view text, std::size_t index) {
    bool pair = index + 1 < text.size() && text[index] >= 0xD800 && text[index] <= 0xDBFF &&
                text[index + 1] >= 0xDC00 && text[index + 1] <= 0xDFFF;
    return pair ? 2 : 1;
}
/// The code point at `index`: a pair is combined, a lone surrogate is returned as is.
inline char32_t CodePointAt(std::u16string_view text, std::size_t index) {
    if (CodePointLength(text, index) == 1) return text[index];
    return 0x10000 + ((static_cast<char32_t>(text[index]) - 0xD800) << 10) + (text[index + 1] - 0xDC00);
}

}  // namespace Orlo::Extension::Utf16
