#include "utility/extension/StringExtension.h"

#include "engine/core/Error.h"
#include "utility/extension/Utf16.h"

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace Orlo::Extension::StringExtension {

namespace {
void ReplaceEvery(std::u16string& text, std::u16string_view oldValue, std::u16string_view newValue) {
    if (oldValue.empty()) throw Engine::ArgumentError("oldValues: a text to replace must not be empty");
    std::u16string result;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(oldValue, start)) != std::u16string::npos;) {
        result.append(text, start, at - start);
        result += newValue;
        start = at + oldValue.size();
    }
    result.append(text, start);
    text = std::move(result);
}

icu::Locale LocaleOf(const CultureInfo& culture) {
    return culture.IsInvariant() ? icu::Locale::getRoot() : icu::Locale(culture.LocaleId().c_str());
}
}  // namespace

std::u16string ConcatWith(std::u16string_view value, const std::vector<std::u16string>& values) {
    std::u16string result(value);
    for (const auto& other : values) result += other;
    return result;
}

std::u16string Repeat(std::u16string_view value, int repeatCount) {
    if (repeatCount <= 0 || value.empty()) return {};
    if (value.size() == 1) return std::u16string(static_cast<std::size_t>(repeatCount), value[0]);
    std::u16string result;
    result.reserve(value.size() * static_cast<std::size_t>(repeatCount));
    for (int i = 0; i < repeatCount; ++i) result += value;
    return result;
}

std::u16string ReplaceAll(std::u16string_view value, const std::vector<std::u16string>& oldValues,
                          std::u16string_view newValue) {
    std::u16string result(value);
    for (const auto& oldValue : oldValues) ReplaceEvery(result, oldValue, newValue);
    return result;
}
std::u16string ReplaceAll(std::u16string_view value, const std::vector<std::u16string>& oldValues,
                          const std::function<std::u16string(const std::u16string&)>& replacePredicate) {
    if (!replacePredicate) throw Engine::ArgumentNullError("replacePredicate");
    std::u16string result(value);
    for (const auto& oldValue : oldValues) ReplaceEvery(result, oldValue, replacePredicate(oldValue));
    return result;
}
std::u16string ReplaceAll(std::u16string_view value, const std::vector<std::u16string>& oldValues,
                          const std::vector<std::u16string>& newValues) {
    if (newValues.size() < oldValues.size()) {
        throw Engine::ArgumentOutOfRangeError("newValues sequence is shorter than oldValues sequence");
    }
    if (newValues.size() > oldValues.size()) {
        throw Engine::ArgumentOutOfRangeError("newValues sequence is longer than oldValues sequence");
    }
    std::u16string result(value);
    for (std::size_t i = 0; i < oldValues.size(); ++i) ReplaceEvery(result, oldValues[i], newValues[i]);
    return result;
}

std::u16string ReplaceWith(std::u16string_view value, std::u16string_view regexPattern,
                           std::u16string_view replaceValue, RegexOptions options) {
    return Regex(regexPattern, options).Replace(value, replaceValue);
}
std::vector<std::u16string> SplitWith(std::u16string_view value, std::u16string_view regexPattern,
                                      RegexOptions options) {
    return Regex(regexPattern, options).Split(value);
}
std::vector<RegexMatch> Matches(std::u16string_view value, std::u16string_view regexPattern, RegexOptions options) {
    return Regex(regexPattern, options).Matches(value);
}
std::u16string Match(std::u16string_view value, std::u16string_view pattern) { return Match(value, Regex(pattern)); }
std::u16string Match(std::u16string_view value, const Regex& regex) {
    auto match = regex.Match(value);
    return match ? match->Value : std::u16string();
}
Regex::MatchValues MatchValues(std::u16string_view value, std::u16string_view regexPattern, RegexOptions options) {
    return Regex(regexPattern, options).FindAll(std::u16string(value));
}

std::vector<std::u16string> GetWords(std::u16string_view value) {
    static const Regex nonWord(u"\\W");
    return nonWord.Split(value);
}
std::u16string GetWordByIndex(std::u16string_view value, int index) {
    auto words = GetWords(value);
    if (index < 0 || static_cast<std::size_t>(index) >= words.size()) {
        throw Engine::IndexOutOfRangeError("The word number is out of range.");
    }
    return words[static_cast<std::size_t>(index)];
}

std::u16string Reverse(std::u16string_view value) {
    std::u16string result;
    result.reserve(value.size());
    for (std::size_t end = value.size(); end > 0;) {
        // Step back over a whole pair when the unit before `end` closes one.
        std::size_t start = end - 1;
        if (start > 0 && Utf16::CodePointLength(value, start - 1) == 2) --start;
        result.append(value.substr(start, end - start));
        end = start;
    }
    return result;
}

std::u16string ReverseLine(std::u16string_view value) {
    std::vector<std::u16string_view> lines;
    std::size_t start = 0;
    for (std::size_t at; (at = value.find(u'\n', start)) != std::u16string_view::npos; start = at + 1) {
        lines.push_back(value.substr(start, at - start));
    }
    lines.push_back(value.substr(start));
    std::u16string result;
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
        if (line != lines.rbegin()) result += u'\n';
        result += *line;
    }
    return result;
}

std::u16string ToUpperFirstLetter(std::u16string_view value) {
    if (IsEmptyOrWhiteSpace(value)) return {};
    std::u16string result(value);
    result[0] = static_cast<char16_t>(u_toupper(result[0]));
    return result;
}

std::u16string ToTitleCase(std::u16string_view value) { return ToTitleCase(value, CultureInfo::Current()); }
std::u16string ToTitleCase(std::u16string_view value, const CultureInfo& cultureInfo) {
    icu::UnicodeString text(value.data(), static_cast<int32_t>(value.size()));
    text.toTitle(nullptr, LocaleOf(cultureInfo));
    return std::u16string(text.getBuffer(), static_cast<std::size_t>(text.length()));
}

std::u16string ToPlural(std::u16string_view singular) {
    std::size_t of = singular.rfind(u" of ");
    if (of != std::u16string_view::npos && of > 0) {
        return std::u16string(singular.substr(0, of)) + ToPlural(singular.substr(of));
    }
    for (std::u16string_view ending : {u"sh", u"ch", u"us", u"ss"}) {
        if (singular.ends_with(ending)) return std::u16string(singular) + u"es";
    }
    std::u16string_view stem = singular.substr(0, singular.empty() ? 0 : singular.size() - 1);
    if (singular.ends_with(u'y')) return std::u16string(stem) + u"ies";
    if (singular.ends_with(u'o')) return std::u16string(stem) + u"oes";
    return std::u16string(singular) + u"s";
}

std::u16string SpaceOnUpper(std::u16string_view value) {
    static const Regex boundary(u"([A-Z])(?=[a-z])|(?<=[a-z])([A-Z]|[0-9]+)");
    std::u16string spaced = boundary.Replace(value, u" $1$2");
    std::size_t first = 0;
    while (first < spaced.size() && u_isUWhiteSpace(spaced[first])) ++first;
    return spaced.substr(first);
}

Guid ToGuid(std::u16string_view value) { return Guid::Parse(value); }
Guid ToGuidSafe(std::u16string_view value, const Guid& defaultValue) {
    if (value.empty()) return defaultValue;
    return Guid::TryParse(value).value_or(defaultValue);
}

}  // namespace Orlo::Extension::StringExtension
