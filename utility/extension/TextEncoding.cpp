/*
 * Converts between UTF-16 text and bytes in a named encoding, through ICU converters except for
 * UTF-8, which goes through Utf16. The constructor checks the name by opening a converter and
 * stores ICU's canonical spelling. GetBytes and GetString later use that stored name to choose
 * between the direct path and a converter cached per thread. ICU failures in opening or converting
 * surface as ArgumentError.
 */
#include "utility/extension/TextEncoding.h"

#include "engine/core/Error.h"
#include "utility/extension/Utf16.h"

#include <unicode/ucnv.h>

#include <memory>
#include <unordered_map>

namespace Orlo::Extension {

namespace {
struct ConverterCloser {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

// ICU reports failure through the status, so both it and the pointer are checked; the returned
// handle closes the converter when it is destroyed.
Converter Open(const std::string& name) {
    UErrorCode status = U_ZERO_ERROR;
    Converter converter(ucnv_open(name.c_str(), &status));
    if (U_FAILURE(status) || !converter) {
        throw Engine::ArgumentError("encoding: '" + name + "' is not a known encoding");
    }
    return converter;
}

// One converter per encoding and thread (a converter keeps state between calls), reset
// before each use: opening one costs more than converting a short text.
UConverter* CachedConverter(const std::string& name) {
    thread_local std::unordered_map<std::string, Converter> open;
    auto found = open.find(name);
    // Open throws before emplace runs, so an unknown name leaves no entry behind. The map keeps
    // ownership: the returned pointer must not be closed by the caller or handed to another
    // thread.
    if (found == open.end()) found = open.emplace(name, Open(name)).first;
    ucnv_reset(found->second.get());
    return found->second.get();
}

// An exact comparison is enough because the constructor has already turned aliases such as "utf8"
// into the canonical name.
bool IsUtf8(const std::string& name) { return name == "UTF-8"; }
}  // namespace

TextEncoding::TextEncoding(std::string_view name) : m_Name(name) {
    // The canonical name, so that every alias of UTF-8 takes the direct path.
    // The name may live in the converter itself (stateful encodings), so it is copied while
    // the converter is open.
    UErrorCode status = U_ZERO_ERROR;
    const Converter probe = Open(m_Name);
    const char* canonical = ucnv_getName(probe.get(), &status);
    // operator== compares this name, so two aliases of one encoding are equal. If ICU gives no
    // canonical name, the given spelling stays.
    if (U_SUCCESS(status) && canonical) m_Name = canonical;
}

const TextEncoding& TextEncoding::UTF8() {
    static const TextEncoding encoding("UTF-8");
    return encoding;
}
const TextEncoding& TextEncoding::Unicode() {
    static const TextEncoding encoding("UTF-16LE");
    return encoding;
}
const TextEncoding& TextEncoding::BigEndianUnicode() {
    static const TextEncoding encoding("UTF-16BE");
    return encoding;
}
const TextEncoding& TextEncoding::ASCII() {
    static const TextEncoding encoding("US-ASCII");
    return encoding;
}
const TextEncoding& TextEncoding::Latin1() {
    static const TextEncoding encoding("ISO-8859-1");
    return encoding;
}

std::vector<uint8_t> TextEncoding::GetBytes(std::u16string_view text) const {
    if (IsUtf8(m_Name)) {
        std::string utf8 = Utf16::ToUtf8(text);
        return std::vector<uint8_t>(utf8.begin(), utf8.end());
    }
    if (text.empty()) return {};
    UConverter* converter = CachedConverter(m_Name);
    UErrorCode status = U_ZERO_ERROR;
    ucnv_setSubstChars(converter, "?", 1, &status);
    // ICU calls return at once when handed a failed status, so it is cleared before encoding; a
    // converter that refuses "?" keeps the substitute it had.
    status = U_ZERO_ERROR;
    // A worst case, trimmed after the call: 3 units at 1 byte each reserve (3 + 10) * 1 = 13
    // bytes, of which resize keeps those written.
    auto capacity = UCNV_GET_MAX_BYTES_FOR_STRING(text.size(), ucnv_getMaxCharSize(converter));
    std::vector<uint8_t> bytes(static_cast<std::size_t>(capacity));
    int32_t written = ucnv_fromUChars(converter, reinterpret_cast<char*>(bytes.data()),
                                      static_cast<int32_t>(bytes.size()), text.data(),
                                      static_cast<int32_t>(text.size()), &status);
    if (U_FAILURE(status)) throw Engine::ArgumentError("encoding: cannot encode with '" + m_Name + "'");
    bytes.resize(static_cast<std::size_t>(written));
    return bytes;
}

std::u16string TextEncoding::GetString(std::span<const uint8_t> bytes) const {
    if (IsUtf8(m_Name)) {
        return Utf16::FromUtf8(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }
    // An empty span may hold a null pointer, so it returns before reaching ICU.
    if (bytes.empty()) return {};
    UConverter* converter = CachedConverter(m_Name);
    UErrorCode status = U_ZERO_ERROR;
    // Every byte yields at most two UTF-16 units.
    std::u16string text(bytes.size() * 2 + 2, u'\0');
    int32_t written = ucnv_toUChars(converter, text.data(), static_cast<int32_t>(text.size()),
                                    reinterpret_cast<const char*>(bytes.data()), static_cast<int32_t>(bytes.size()),
                                    &status);
    if (U_FAILURE(status)) throw Engine::ArgumentError("encoding: cannot decode with '" + m_Name + "'");
    text.resize(static_cast<std::size_t>(written));
    return text;
}

}  // namespace Orlo::Extension
