#pragma once

namespace Orlo::Extension {

/// Flags of a regular expression.
enum class RegexOptions : unsigned {
    None = 0,
    IgnoreCase = 1,
    Multiline = 2,  ///< ^ and $ match at line breaks
    Singleline = 16,  ///< . matches a line break
    IgnorePatternWhitespace = 32,
};

constexpr RegexOptions operator|(RegexOptions a, RegexOptions b) {
    return static_cast<RegexOptions>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool HasOption(RegexOptions options, RegexOptions flag) {
    return (static_cast<unsigned>(options) & static_cast<unsigned>(flag)) != 0;
}

}  // namespace Orlo::Extension
