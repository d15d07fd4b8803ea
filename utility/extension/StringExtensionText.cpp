/*
 * Formats, replaces, splits, reverses and recases UTF-16 texts, and reads GUIDs from them. Literal
 * replacements share ReplaceEvery, and pattern functions build a Regex and hand the work to it.
 * Reverse and ToTitleCase walk ICU boundaries from iterators kept per thread, so each must set its
 * own text before walking. FormatProvided lets the engine's invariant formatter do the work and
 * then puts the culture's separators into the numbers. Results are new strings, and the input
 * views are not changed.
 */
#include "utility/extension/StringExtension.h"

#include "engine/core/Error.h"
#include "utility/extension/IcuTextImpl.h"
#include "utility/extension/Utf16.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <memory>

namespace Orlo::Extension::StringExtension {

namespace {
// One pass from left to right that does not look again at inserted text, so a replacement
// containing the old value cannot loop: "aaa" with "aa" replaced by "b" gives "ba".
void ReplaceEvery(std::u16string& text, std::u16string_view oldValue, std::u16string_view newValue) {
    // An empty text is found at every position and would not move `start` forward, so the loop
    // below would not end.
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

// The invariant culture maps to ICU's root locale, whose casing follows no particular language.
icu::Locale LocaleOf(const CultureInfo& culture) {
    return culture.IsInvariant() ? icu::Locale::getRoot() : icu::Locale(culture.LocaleId().c_str());
}

using IcuText::View;
using IcuText::FromIcu;

// Word and character boundaries, made once per thread and kind: a break iterator is as
// costly to make as the text it walks is long.
icu::BreakIterator& Breaks(bool words) {
    struct Iterators {
        std::unique_ptr<icu::BreakIterator> words, characters;
    };
    // The reference handed out is shared by all callers on the thread, so one walk must be
    // finished before another begins. If making the iterators throws, the variable stays
    // uninitialised and the next call tries again.
    thread_local Iterators made = [] {
        UErrorCode status = U_ZERO_ERROR;
        Iterators it{std::unique_ptr<icu::BreakIterator>(icu::BreakIterator::createWordInstance(icu::Locale::getRoot(), status)),
                     std::unique_ptr<icu::BreakIterator>(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status))};
        if (U_FAILURE(status) || !it.words || !it.characters)
            throw Engine::InvalidOperationError("No text boundary data");
        return it;
    }();
    return words ? *made.words : *made.characters;
}

// A word written wholly in capitals (an acronym) keeps its case when title-cased.
bool IsAllCapitals(std::u16string_view word) {
    bool upper = false;
    for (std::size_t i = 0; i < word.size(); i += Utf16::CodePointLength(word, i)) {
        auto c = static_cast<UChar32>(Utf16::CodePointAt(word, i));
        if (u_isULowercase(c) || u_istitle(c)) return false;
        upper = upper || u_isUUppercase(c);
    }
    return upper;
}

// A number's text from the invariant form into the culture's separators.
std::u16string Localised(std::u16string_view text, const CultureInfo& culture) {
    std::u16string out;
    out.reserve(text.size());
    for (char16_t unit : text) {
        if (unit == u'.')
            out += culture.DecimalSeparator();
        else if (unit == u',')
            out += culture.GroupSeparator();
        else
            out += unit;
    }
    return out;
}

// Tells whether a formatted item may have its separators changed. A text argument such as "v1.2"
// must keep its dot.
bool IsNumber(const Engine::FormatArg& arg) {
    using Kind = Engine::FormatArg::Kind;
    const Kind kind = arg.GetKind();
    return kind == Kind::Signed || kind == Kind::Unsigned || kind == Kind::Float || kind == Kind::Double;
}
}  // namespace

std::u16string FormatProvided(std::u16string_view value, const CultureInfo& provider,
                              std::span<const Engine::FormatArg> args) {
    // The invariant culture needs no separator change, so the whole format goes to the engine in
    // one call.
    if (provider.IsInvariant()) return Utf16::FromUtf8(Engine::Format(Utf16::ToUtf8(value), args));
    // Each item is formatted on its own by the invariant formatter (which checks alignment and
    // specifier), then its numbers take the culture's separators.
    const std::string format = Utf16::ToUtf8(value);
    std::u16string result;
    for (std::size_t i = 0; i < format.size();) {
        const char c = format[i];
        // A doubled brace stands for one literal brace. This test must come before the single
        // brace tests, or "{{" would be taken as the start of an item.
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            result += static_cast<char16_t>(c);
            i += 2;
            continue;
        }
        if (c == '}') throw Engine::FormatError("Input string was not in a correct format: a lone '}' at " + std::to_string(i));
        if (c != '{') {
            std::size_t next = format.find_first_of("{}", i);
            if (next == std::string::npos) next = format.size();
            // Literal text is copied without Localised, so its dots and commas stay. Cutting at
            // braces cannot split a UTF-8 character, because bytes below 128 do not occur inside a
            // longer sequence.
            result += Utf16::FromUtf8(std::string_view(format).substr(i, next - i));
            i = next;
            continue;
        }
        const std::size_t close = format.find('}', i);
        if (close == std::string::npos)
            throw Engine::FormatError("Input string was not in a correct format: '{' at " + std::to_string(i) + " is not closed");
        std::size_t digits = i + 1;
        while (digits < close && format[digits] == ' ') ++digits;
        std::size_t index = 0;
        std::size_t end = digits;
        for (; end < close && format[end] >= '0' && format[end] <= '9'; ++end) {
            index = index * 10 + static_cast<std::size_t>(format[end] - '0');
            // Stops as soon as the index is past the argument list, so a long run of digits cannot
            // overflow; the test below then rejects it.
            if (index > args.size()) break;
        }
        if (end == digits || index >= args.size()) {
            throw Engine::FormatError(
                "Index (zero based) must be greater than or equal to zero and less than the size of the argument list.");
        }
        const Engine::FormatArg& arg = args[index];
        // The item is renumbered to 0 because it is formatted against a list of one argument,
        // while alignment and specifier are kept: "{2,8:F1}" becomes "{0,8:F1}".
        const std::string item = "{0" + format.substr(end, close - end) + "}";
        std::u16string text = Utf16::FromUtf8(Engine::Format(item, std::span<const Engine::FormatArg>(&arg, 1)));
        result += IsNumber(arg) ? Localised(text, provider) : text;
        i = close + 1;
    }
    return result;
}

std::u16string ConcatWith(std::u16string_view value, const std::vector<std::u16string>& values) {
    std::u16string result(value);
    for (const auto& other : values) result += other;
    return result;
}

// A count of zero or below gives an empty text, which also keeps the casts to size_t from turning
// a negative count into a huge one.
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
    // Old values are applied in list order, each to the result of the one before, so a later value
    // can also match text that an earlier replacement put in.
    for (const auto& oldValue : oldValues) ReplaceEvery(result, oldValue, newValue);
    return result;
}
std::u16string ReplaceAll(std::u16string_view value, const std::vector<std::u16string>& oldValues,
                          const std::function<std::u16string(const std::u16string&)>& replacePredicate) {
    if (!replacePredicate) throw Engine::ArgumentNullError("replacePredicate");
    std::u16string result(value);
    // The predicate runs once for each old value, whether or not it occurs in the text, and its
    // result serves for all occurrences.
    for (const auto& oldValue : oldValues) ReplaceEvery(result, oldValue, replacePredicate(oldValue));
    return result;
}
std::u16string ReplaceAll(std::u16string_view value, const std::vector<std::u16string>& oldValues,
                          const std::vector<std::u16string>& newValues) {
    // The lists are paired by position, so both lengths are checked before anything is replaced.
    // The pairs run in sequence: {"a", "b"} to {"b", "c"} turns "a" into "c".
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
    // No match and a match of no characters both give an empty text, so the caller cannot tell
    // them apart here.
    return match ? match->Value : std::u16string();
}
Regex::MatchValues MatchValues(std::u16string_view value, std::u16string_view regexPattern, RegexOptions options) {
    return Regex(regexPattern, options).FindAll(std::u16string(value));
}

std::vector<std::u16string> GetWords(std::u16string_view value) {
    // Built on the first call and reused after that. The pattern takes a single non-word
    // character, not a run, so the comma and the blank in "a, b" are two separate split points.
    static const Regex nonWord(u"\\W");
    return nonWord.Split(value);
}
// The index is zero-based and counts the parts as GetWords returns them. The whole text is split
// on each call, so a loop over words should call GetWords once.
std::u16string GetWordByIndex(std::u16string_view value, int index) {
    auto words = GetWords(value);
    if (index < 0 || static_cast<std::size_t>(index) >= words.size()) {
        throw Engine::IndexOutOfRangeError("The word number is out of range.");
    }
    return words[static_cast<std::size_t>(index)];
}

std::u16string Reverse(std::u16string_view value) {
    if (value.size() < 2) return std::u16string(value);
    // Whole characters as a reader sees them: a letter keeps its combining marks and a
    // surrogate pair stays a pair ("ae\u0301" reverses to "e\u0301a").
    icu::BreakIterator& breaks = Breaks(false);
    // The iterator refers to this text while it walks, so the variable must live until the loop is
    // done. ICU offsets count UTF-16 units and can therefore cut `value` directly.
    const icu::UnicodeString text = View(value);
    breaks.setText(text);
    std::u16string result;
    result.reserve(value.size());
    // Walks from the end to the front: for "ab" the boundaries 2, 1 and 0 give "b" and then "a".
    // last() must come before the first previous(), as it sets the starting position.
    for (int32_t end = breaks.last(), start = breaks.previous(); start != icu::BreakIterator::DONE;
         end = start, start = breaks.previous()) {
        result.append(value.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)));
    }
    return result;
}

// "a\nb" becomes "b\na". A final '\n' leaves an empty last line, which moves to the front:
// "a\nb\n" gives "\nb\na". A '\r' counts as part of its line and moves with it.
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
    // Changes one unit by its simple mapping, so the length stays the same. A leading blank is not
    // skipped: " ab" comes back as it was.
    result[0] = static_cast<char16_t>(u_toupper(result[0]));
    return result;
}

std::u16string ToTitleCase(std::u16string_view value) { return ToTitleCase(value, CultureInfo::Current()); }
std::u16string ToTitleCase(std::u16string_view value, const CultureInfo& cultureInfo) {
    icu::BreakIterator& breaks = Breaks(true);
    const icu::UnicodeString text = View(value);
    breaks.setText(text);
    const icu::Locale locale = LocaleOf(cultureInfo);
    std::u16string result;
    result.reserve(value.size());
    // The word iterator also returns the blanks and punctuation between words as segments, so
    // joining the segments restores the full text. An empty text has no segment and gives an empty
    // result.
    for (int32_t start = breaks.first(), end = breaks.next(); end != icu::BreakIterator::DONE;
         start = end, end = breaks.next()) {
        std::u16string_view word = value.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
        if (IsAllCapitals(word)) {
            result += word;
            continue;
        }
        icu::UnicodeString titled(word.data(), static_cast<int32_t>(word.size()));
        // Passing null lets ICU use a title iterator of its own, so the shared one keeps its place
        // in the loop. The rest of the word is lowered: "hELLO" becomes "Hello", while "NASA" was
        // already kept above.
        titled.toTitle(nullptr, locale);
        result += FromIcu(titled);
    }
    return result;
}

std::u16string ToPlural(std::u16string_view singular) {
    std::size_t of = singular.rfind(u" of ");
    if (of != std::u16string_view::npos && of > 0) {
        return std::u16string(singular.substr(0, of)) + ToPlural(singular.substr(of));
    }
    for (std::u16string_view ending : {u"sh", u"ch", u"us", u"ss"}) {
        if (singular.ends_with(ending)) return std::u16string(singular) + u"es";
    }
    // The text without its last unit, for endings that are replaced and not extended: "city" gives
    // "cities" and "hero" gives "heroes". For an empty text the stem is empty as well, and the
    // result is "s".
    std::u16string_view stem = singular.substr(0, singular.empty() ? 0 : singular.size() - 1);
    if (singular.ends_with(u'y')) return std::u16string(stem) + u"ies";
    if (singular.ends_with(u'o')) return std::u16string(stem) + u"oes";
    return std::u16string(singular) + u"s";
}

std::u16string SpaceOnUpper(std::u16string_view value) {
    // Matches a capital before a small letter, or a capital or run of digits after a small letter.
    // "HTMLParser" becomes "HTML Parser" and "version12" becomes "version 12".
    static const Regex boundary(u"([A-Z])(?=[a-z])|(?<=[a-z])([A-Z]|[0-9]+)");
    // Just one of the two groups takes part in a match, so "$1$2" puts back whichever was found.
    std::u16string spaced = boundary.Replace(value, u" $1$2");
    // A text that starts with a word like "Hello" gets a blank in front, which is removed here
    // together with white space the value itself began with.
    std::size_t first = 0;
    while (first < spaced.size() && u_isUWhiteSpace(spaced[first])) ++first;
    return spaced.substr(first);
}

Guid ToGuid(std::u16string_view value) { return Guid::Parse(value); }
Guid ToGuidSafe(std::u16string_view value, const Guid& defaultValue) {
    if (value.empty()) return defaultValue;
    // Text that does not parse falls back to the default just as an empty one does, so the caller
    // cannot tell a bad value from a missing one.
    return Guid::TryParse(value).value_or(defaultValue);
}

}  // namespace Orlo::Extension::StringExtension
