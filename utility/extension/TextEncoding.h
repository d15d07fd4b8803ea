#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Orlo::Extension {

/// A character encoding by name ("UTF-8", "UTF-16LE", "ISO-8859-1", "GB18030", ...).
/// Encoding replaces what the target cannot hold with '?' (a lone surrogate counts);
/// decoding replaces invalid bytes with U+FFFD. UTF-8 is the default encoding.
class TextEncoding {
public:
    /// ArgumentError for a name no converter answers to.
    explicit TextEncoding(std::string_view name);

    static const TextEncoding& UTF8();
    static const TextEncoding& Unicode();  ///< UTF-16 little-endian
    static const TextEncoding& BigEndianUnicode();
    static const TextEncoding& ASCII();
    static const TextEncoding& Latin1();
    static const TextEncoding& Default() { return UTF8(); }

    const std::string& Name() const { return m_Name; }
    std::vector<uint8_t> GetBytes(std::u16string_view text) const;
    std::u16string GetString(std::span<const uint8_t> bytes) const;

    friend bool operator==(const TextEncoding& a, const TextEncoding& b) { return a.m_Name == b.m_Name; }

private:
    std::string m_Name;
};

}  // namespace Orlo::Extension
