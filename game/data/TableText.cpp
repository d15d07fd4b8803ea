/*
 * Checks and describes raw table text before and while it is split into cells. The functions keep
 * no state and work on bytes, so offsets and sizes are in bytes, not characters.
 */
#include "game/data/TableText.h"

#include <algorithm>
#include <cstdio>

namespace Common::Data {

std::string_view TableText::WithoutMark(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    return text;
}

std::size_t TableText::FirstInvalidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t extra = 0;
        char32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        }
        if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return i;
        }
        // A sequence cut off by the end of the text is reported at its lead byte, before the loop
        // could read past the end.
        if (i + extra >= text.size()) return i;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xC0) != 0x80) return i;
            // Each continuation byte adds six bits: E2 82 AC starts as 2, becomes 0x82 and ends as
            // 0x20AC.
            cp = (cp << 6) | (cc & 0x3F);
        }
        static constexpr char32_t least[] = {0, 0x80, 0x800, 0x10000};
        // The table is indexed by the number of continuation bytes and rejects overlong forms: C0
        // 80 decodes to 0, below the 0x80 that two bytes must reach.
        if (cp < least[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return i;
        i += extra + 1;
    }
    return std::string_view::npos;
}

std::string TableText::DescribeInvalidUtf8(std::string_view text, std::size_t offset) {
    offset = std::min(offset, text.size());
    int line = 1;
    for (std::size_t i = 0; i < offset; ++i) {
        // A CR directly before an LF is passed over and the LF counts, so CR LF is one line break,
        // as in ForEachLine.
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))) ++line;
    }
    char byte[8] = "end";
    if (offset < text.size()) std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned char>(text[offset]));
    return "line " + std::to_string(line) + ", byte " + std::to_string(offset + 1) + ": byte " + byte +
           " is not UTF-8";
}

std::size_t TableText::CountPieces(std::string_view text, char split) {
    return 1 + static_cast<std::size_t>(std::count(text.begin(), text.end(), split));
}

std::string TableText::Shown(std::string_view cell) {
    constexpr std::size_t most = 60;
    if (cell.size() <= most) return std::string(cell);
    // Steps back while the first byte to be dropped is a continuation byte. If a three-byte
    // character fills bytes 59 to 61, the cut moves from 60 to 59 and the character is left out
    // whole.
    std::size_t cut = most;
    while (cut > 0 && (static_cast<unsigned char>(cell[cut]) & 0xC0) == 0x80) --cut;
    return std::string(cell.substr(0, cut)) + "... (" + std::to_string(cell.size()) + " bytes)";
}

}  // namespace Common::Data
