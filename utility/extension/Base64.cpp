/*
 * Converts between bytes and Base64 text in groups, three bytes to four characters, through a
 * 24-bit chunk. Encode looks up each six-bit piece in kAlphabet, and Decode turns characters back
 * with ValueOf, whose ranges must stay in step with that alphabet.
 */
#include "utility/extension/Base64.h"

#include "engine/core/Error.h"

namespace Orlo::Extension::Base64 {

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int ValueOf(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}
}  // namespace

std::string Encode(std::span<const uint8_t> bytes) {
    std::string text;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        uint32_t chunk = static_cast<uint32_t>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) chunk |= static_cast<uint32_t>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) chunk |= bytes[i + 2];
        text += kAlphabet[(chunk >> 18) & 63];
        text += kAlphabet[(chunk >> 12) & 63];
        // Absent bytes count as zero bits in the chunk and show as '=': the single byte 0x4D gives
        // "TQ==".
        text += i + 1 < bytes.size() ? kAlphabet[(chunk >> 6) & 63] : '=';
        text += i + 2 < bytes.size() ? kAlphabet[chunk & 63] : '=';
    }
    return text;
}

std::vector<uint8_t> Decode(std::string_view text) {
    std::string packed;
    packed.reserve(text.size());
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
        packed += c;
    }
    if (packed.size() % 4 != 0) {
        throw Engine::FormatError("The input is not valid Base64: its length is not a multiple of 4");
    }
    std::vector<uint8_t> bytes;
    bytes.reserve(packed.size() / 4 * 3);
    // Positions in the error below count within packed, so skipped blanks are not included.
    for (std::size_t i = 0; i < packed.size(); i += 4) {
        bool last = i + 4 == packed.size();
        int padding = 0;
        uint32_t chunk = 0;
        for (std::size_t j = 0; j < 4; ++j) {
            char c = packed[i + j];
            int value = ValueOf(c);
            // Padding is accepted only as the third or fourth character of the last group; once
            // one '=' is seen, a further ordinary character fails.
            if (c == '=' && last && j >= 2) {
                ++padding;
                value = 0;
            } else if (value < 0 || padding > 0) {
                throw Engine::FormatError("The input is not valid Base64: bad character at position " +
                                          std::to_string(i + j));
            }
            chunk = (chunk << 6) | static_cast<uint32_t>(value);
        }
        bytes.push_back(static_cast<uint8_t>(chunk >> 16));
        // "TQ==" has padding 2, so only the top byte, 0x4D, is kept.
        if (padding < 2) bytes.push_back(static_cast<uint8_t>(chunk >> 8));
        if (padding < 1) bytes.push_back(static_cast<uint8_t>(chunk));
    }
    return bytes;
}

}  // namespace Orlo::Extension::Base64
