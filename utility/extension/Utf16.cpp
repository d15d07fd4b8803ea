/*
 * Converts whole strings between UTF-16 and UTF-8 through ICU. Both directions call the ICU
 * function twice: a first pass without a buffer measures the output, a second fills a string of
 * exactly that length. Both passes must get the same text and replacement character, or the
 * measured length would not fit.
 */
#include "utility/extension/Utf16.h"

#include <unicode/ustring.h>

#include <stdexcept>

namespace Orlo::Extension::Utf16 {

namespace {
constexpr UChar32 kReplacement = 0xFFFD;

// ICU warnings pass, which matters because filling a buffer with no room for a terminator yields
// one.
void Check(UErrorCode status) {
    if (U_FAILURE(status)) throw std::runtime_error(std::string("Text conversion failed: ") + u_errorName(status));
}
}  // namespace

std::string ToUtf8(std::u16string_view text) {
    if (text.empty()) return {};
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strToUTF8WithSub(nullptr, 0, &length, text.data(), static_cast<int32_t>(text.size()), kReplacement, nullptr,
                       &status);
    // A null buffer of size 0 reports overflow by design, so that status means "length measured".
    if (status != U_BUFFER_OVERFLOW_ERROR) Check(status);
    std::string result(static_cast<std::size_t>(length), '\0');
    status = U_ZERO_ERROR;
    u_strToUTF8WithSub(result.data(), length, &length, text.data(), static_cast<int32_t>(text.size()), kReplacement,
                       nullptr, &status);
    Check(status);
    return result;
}

std::u16string FromUtf8(std::string_view text) {
    if (text.empty()) return {};
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8WithSub(nullptr, 0, &length, text.data(), static_cast<int32_t>(text.size()), kReplacement, nullptr,
                         &status);
    if (status != U_BUFFER_OVERFLOW_ERROR) Check(status);
    std::u16string result(static_cast<std::size_t>(length), u'\0');
    // ICU functions return at once on a failed status, so the overflow must be cleared before the
    // second pass.
    status = U_ZERO_ERROR;
    u_strFromUTF8WithSub(result.data(), length, &length, text.data(), static_cast<int32_t>(text.size()),
                         kReplacement, nullptr, &status);
    Check(status);
    return result;
}

}  // namespace Orlo::Extension::Utf16
