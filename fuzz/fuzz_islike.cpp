// The wildcard matcher on arbitrary value and pattern texts, checked against a plain
// table-filling matcher. Input: the value, a NUL byte, the pattern (UTF-8).
// max_len: 2048
#include "utility/extension/StringExtension.h"
#include "utility/extension/Utf16.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

// matches[i][j]: the first i units of value against the first j units of pattern.
bool Reference(std::u16string_view value, std::u16string_view pattern) {
    std::vector<std::vector<bool>> matches(value.size() + 1, std::vector<bool>(pattern.size() + 1, false));
    matches[0][0] = true;
    for (std::size_t j = 1; j <= pattern.size(); ++j) matches[0][j] = pattern[j - 1] == u'*' && matches[0][j - 1];
    for (std::size_t i = 1; i <= value.size(); ++i) {
        for (std::size_t j = 1; j <= pattern.size(); ++j) {
            matches[i][j] = pattern[j - 1] == u'*' ? matches[i - 1][j] || matches[i][j - 1]
                                                   : pattern[j - 1] == value[i - 1] && matches[i - 1][j - 1];
        }
    }
    return matches[value.size()][pattern.size()];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size > 2048) return 0;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\0');
    const std::u16string value = Orlo::Extension::Utf16::FromUtf8(input.substr(0, split));
    const std::u16string pattern =
        split == std::string_view::npos ? std::u16string() : Orlo::Extension::Utf16::FromUtf8(input.substr(split + 1));

    namespace SE = Orlo::Extension::StringExtension;
    if (SE::IsLike(value, pattern) != Reference(value, pattern)) __builtin_trap();
    if (!SE::IsLike(value, value) || !SE::IsLike(value, u"*") || !SE::IsLike(pattern, pattern)) __builtin_trap();
    return 0;
}
