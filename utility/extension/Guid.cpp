/*
 * Converts GUIDs between UTF-16 text and 16 bytes. TryParse trims the text and picks a form by its
 * length, then ParseDigits checks and packs the digits; Parse turns a failure into an exception.
 * ToString writes bytes in the order ParseDigits fills them, so its output parses back to an equal
 * value.
 */
#include "utility/extension/Guid.h"

#include "engine/core/Error.h"
#include "utility/extension/Utf16.h"

namespace Orlo::Extension {

namespace {
int HexValue(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

bool IsBlank(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

std::optional<Guid> ParseDigits(std::u16string_view digits, bool dashed) {
    std::array<uint8_t, 16> bytes{};
    std::size_t nibble = 0;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // Groups of 8-4-4-4-12 put the dashes at 8, 8+1+4=13, 18 and 23.
        if (dashed && (i == 8 || i == 13 || i == 18 || i == 23)) {
            if (digits[i] != u'-') return std::nullopt;
            continue;
        }
        int value = HexValue(digits[i]);
        if (value < 0 || nibble >= 32) return std::nullopt;
        // The first digit of a pair fills the high half of its byte: "a7" gives 0xa0, then 0xa7.
        bytes[nibble / 2] = static_cast<uint8_t>(bytes[nibble / 2] | (value << (nibble % 2 == 0 ? 4 : 0)));
        ++nibble;
    }
    if (nibble != 32) return std::nullopt;
    return Guid(bytes);
}
}  // namespace

std::optional<Guid> Guid::TryParse(std::u16string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    if (text.size() == 32) return ParseDigits(text, false);
    if (text.size() == 36) return ParseDigits(text, true);
    if (text.size() == 38 && ((text.front() == u'{' && text.back() == u'}') ||
                              (text.front() == u'(' && text.back() == u')'))) {
        // Drops the bracket pair, leaving the 36 characters of the dashed form.
        return ParseDigits(text.substr(1, 36), true);
    }
    return std::nullopt;
}

Guid Guid::Parse(std::u16string_view text) {
    if (auto guid = TryParse(text)) return *guid;
    // TryParse trims its own copy of the view, so the message quotes the text with its blanks.
    throw Engine::FormatError("'" + Utf16::ToUtf8(text) + "' is not a GUID");
}

std::u16string Guid::ToString() const {
    static constexpr char16_t kDigits[] = u"0123456789abcdef";
    std::u16string text;
    for (std::size_t i = 0; i < m_Bytes.size(); ++i) {
        // Indexes count bytes, two digits each, so the dashes follow 8, 12, 16 and 20 digits.
        if (i == 4 || i == 6 || i == 8 || i == 10) text += u'-';
        text += kDigits[m_Bytes[i] >> 4];
        text += kDigits[m_Bytes[i] & 15];
    }
    return text;
}

}  // namespace Orlo::Extension
