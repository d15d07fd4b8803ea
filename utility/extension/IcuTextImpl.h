#pragma once

#include <unicode/unistr.h>

#include <string>
#include <string_view>

// For the library's own sources only (not installed: "Impl" headers stay inside).
namespace Orlo::Extension::IcuText {

/// A read-only ICU alias of `text`: no copy; valid while `text` is.
inline icu::UnicodeString View(std::u16string_view text) {
    return icu::UnicodeString(false, text.data(), static_cast<int32_t>(text.size()));
}

inline std::u16string FromIcu(const icu::UnicodeString& text) {
    return std::u16string(text.getBuffer(), static_cast<std::size_t>(text.length()));
}

}  // namespace Orlo::Extension::IcuText
