#pragma once

#include "engine/core/Format.h"
#include "utility/extension/CultureInfo.h"
#include "utility/extension/Guid.h"
#include "utility/extension/Regex.h"
#include "utility/extension/TextForm.h"
#include "utility/extension/Utf16.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Building, replacing, regular expressions, casing and wording of StringExtension.
namespace Orlo::Extension::StringExtension {

/// Each value in its own text form, separated by `separator`.
template <typename R>
std::u16string Join(std::u16string_view separator, const R& values) {
    std::u16string result;
    bool first = true;
    for (const auto& value : values) {
        if (!first) result += separator;
        result += ToText(value);
        first = false;
    }
    return result;
}
std::u16string ConcatWith(std::u16string_view value, const std::vector<std::u16string>& values);
/// `repeatCount` copies; empty for 0 or fewer.
std::u16string Repeat(std::u16string_view value, int repeatCount);
/// Each old value, in order, replaced by `newValue` (by `replacePredicate(old)`, by the
/// new value at the same position). An empty old value is an ArgumentError.
std::u16string ReplaceAll(std::u16string_view value, const std::vector<std::u16string>& oldValues,
                          std::u16string_view newValue);
std::u16string ReplaceAll(std::u16string_view value, const std::vector<std::u16string>& oldValues,
                          const std::function<std::u16string(const std::u16string&)>& replacePredicate);
/// ArgumentOutOfRangeError when the two lists differ in length.
std::u16string ReplaceAll(std::u16string_view value, const std::vector<std::u16string>& oldValues,
                          const std::vector<std::u16string>& newValues);

std::u16string ReplaceWith(std::u16string_view value, std::u16string_view regexPattern,
                           std::u16string_view replaceValue, RegexOptions options = RegexOptions::None);
std::vector<std::u16string> SplitWith(std::u16string_view value, std::u16string_view regexPattern,
                                      RegexOptions options = RegexOptions::None);
std::vector<RegexMatch> Matches(std::u16string_view value, std::u16string_view regexPattern,
                                RegexOptions options = RegexOptions::None);
/// The first match's text; empty when nothing matches.
std::u16string Match(std::u16string_view value, std::u16string_view pattern);
std::u16string Match(std::u16string_view value, const Regex& regex);
/// The match values, found lazily as the walk advances.
Regex::MatchValues MatchValues(std::u16string_view value, std::u16string_view regexPattern,
                               RegexOptions options = RegexOptions::None);
/// Split at every non-word character; empty parts remain.
std::vector<std::u16string> GetWords(std::u16string_view value);
/// IndexOutOfRangeError "The word number is out of range." for a bad index.
std::u16string GetWordByIndex(std::u16string_view value, int index);

namespace Detail {
/// UTF-16 texts travel to the formatter as UTF-8.
template <typename T>
Engine::FormatArg PassArg(const T& arg) {
    if constexpr (std::is_convertible_v<const T&, std::u16string_view>)
        return Engine::FormatArg(Utf16::ToUtf8(std::u16string_view(arg)));
    else
        return Engine::FormatArg(arg);
}
}  // namespace Detail

/// Composite formatting ("{0}", "{0:D2}", "{1,-5}") with `value` as the format.
template <typename... A>
std::u16string Format(std::u16string_view value, const A&... args) {
    std::vector<Engine::FormatArg> packed{Detail::PassArg(args)...};
    return Utf16::FromUtf8(Engine::Format(Utf16::ToUtf8(value), std::span<const Engine::FormatArg>(packed)));
}

/// Composite formatting whose numbers take the separators of `provider` ("{0:N2}" of 1234.5
/// in de-DE is "1.234,50"); texts, flags and characters are as in the invariant form.
std::u16string FormatProvided(std::u16string_view value, const CultureInfo& provider,
                              std::span<const Engine::FormatArg> args);
template <typename... A>
std::u16string Format(std::u16string_view value, const CultureInfo& provider, const A&... args) {
    std::vector<Engine::FormatArg> packed{Detail::PassArg(args)...};
    return FormatProvided(value, provider, packed);
}
inline std::u16string Format(std::u16string_view value, const CultureInfo& provider,
                             const std::vector<Engine::FormatArg>& args) {
    return FormatProvided(value, provider, args);
}

/// The characters a reader sees (letters with their combining marks, surrogate pairs) in
/// reverse order.
std::u16string Reverse(std::u16string_view value);
/// The lines in reverse order, joined by "\n".
std::u16string ReverseLine(std::u16string_view value);

/// Empty for a blank text; else the first unit upper-cased.
std::u16string ToUpperFirstLetter(std::u16string_view value);
/// Each word's first letter upper-cased and the rest lower-cased, by the culture's rules; a
/// word written wholly in capitals (an acronym: "NASA") is kept as it is.
std::u16string ToTitleCase(std::u16string_view value);
std::u16string ToTitleCase(std::u16string_view value, const CultureInfo& cultureInfo);
/// English plural: only the part after the last " of " changes ("man of war" -> "man of wars").
std::u16string ToPlural(std::u16string_view singular);
/// A blank before each word that starts upper-case and before digits after a lower-case letter.
std::u16string SpaceOnUpper(std::u16string_view value);
/// FormatError for a text that is no GUID.
Guid ToGuid(std::u16string_view value);
Guid ToGuidSafe(std::u16string_view value, const Guid& defaultValue = Guid::Empty());

}  // namespace Orlo::Extension::StringExtension
