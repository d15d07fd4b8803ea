/*
 * Tests, compares, searches, parses and cuts UTF-16 texts. Number checks and conversions first
 * rewrite the text from the current culture's separators to the invariant form, then hand it to
 * the number reader. Comparisons meet in EqualsBy and searches in IndexOfBy; both handle ordinal
 * modes directly and get a collator for culture modes from SearchFor, which caches one per
 * culture, case rule and thread. Lengths and cut positions count code units, so a cut can fall
 * inside a surrogate pair.
 */
#include "utility/extension/StringExtension.h"

#include "engine/core/Error.h"
#include "engine/core/Number.h"
#include "utility/extension/CultureInfo.h"
#include "utility/extension/IcuTextImpl.h"
#include "utility/extension/Utf16.h"

#include <unicode/coll.h>
#include <unicode/tblcoll.h>
#include <unicode/ucol.h>
#include <unicode/stsearch.h>
#include <unicode/uchar.h>
#include <unicode/uniset.h>
#include <unicode/usetiter.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>
#include <type_traits>

namespace Orlo::Extension::StringExtension {

namespace {
bool IsWhiteSpace(char16_t unit) { return u_isUWhiteSpace(unit); }

// Returns a view into the caller's text, valid as long as that text is; text of nothing but white
// space becomes empty.
std::u16string_view Trim(std::u16string_view text) {
    while (!text.empty() && IsWhiteSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsWhiteSpace(text.back())) text.remove_suffix(1);
    return text;
}

// The text of a number written in the current culture, in the invariant form the number
// reader takes: the culture's decimal separator becomes ".", its group separator is dropped
// where the type allows groups (floating types), and an invariant separator the culture does
// not use becomes a character no number holds, so "1.5" is no number in a culture of
// decimal commas unless "." groups there.
std::string InvariantNumber(std::u16string_view value, bool fractional) {
    const CultureInfo culture = CultureInfo::Current();
    // Invariant text goes to the number reader as it stands, group separators included.
    if (culture.IsInvariant()) return Utf16::ToUtf8(value);
    const std::u16string& decimal = culture.DecimalSeparator();
    const std::u16string& group = culture.GroupSeparator();
    std::u16string text;
    text.reserve(value.size());
    // With decimal "," and group ".", the text "1.234,5" becomes "1234.5" for a floating type. For
    // an integer type the "." is not dropped but turned into the unreadable character, so "1.234"
    // is refused.
    for (std::size_t i = 0; i < value.size();) {
        std::u16string_view rest = value.substr(i);
        if (!decimal.empty() && rest.starts_with(decimal)) {
            text += u'.';
            i += decimal.size();
        } else if (fractional && !group.empty() && rest.starts_with(group)) {
            i += group.size();
        } else {
            text += value[i] == u'.' || value[i] == u',' ? u'\x01' : value[i];
            ++i;
        }
    }
    return Utf16::ToUtf8(text);
}

template <typename T>
std::string NumberText(std::u16string_view value) {
    return InvariantNumber(value, std::is_floating_point_v<T>);
}

template <typename T>
bool TryParse(std::u16string_view value) {
    T parsed{};
    return Engine::Number::TryParse(NumberText<T>(value), parsed);
}

// Uses simple folding, one code point to one code point, so a sharp s does not become "ss". It
// depends on no culture.
std::u16string FoldCase(std::u16string_view text) {
    std::u16string folded;
    folded.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = Utf16::CodePointLength(text, i);
        UChar32 c = u_foldCase(static_cast<UChar32>(Utf16::CodePointAt(text, i)), U_FOLD_CASE_DEFAULT);
        if (U_IS_BMP(c)) {
            folded += static_cast<char16_t>(c);
        } else {
            // A code point above U+FFFF has to be written as two units.
            folded += U16_LEAD(c);
            folded += U16_TRAIL(c);
        }
        i += length;
    }
    return folded;
}

bool IsCulture(StringComparison comparison) {
    return comparison != StringComparison::Ordinal && comparison != StringComparison::OrdinalIgnoreCase;
}

using IcuText::View;

// A culture's collator and a searcher over it, made once per culture, case rule and thread
// (ICU objects are not shared between threads) and reused by every comparison after.
struct CultureSearch {
    // The searcher uses this collator without owning it. It is declared first so that it is
    // destroyed last, and held by pointer so that its address survives the move into the map.
    std::unique_ptr<icu::RuleBasedCollator> collator;
    std::unique_ptr<icu::StringSearch> searcher;  // made by the first search
    bool ignoreCase = false;
    // Proven once per culture: printable ASCII characters are one collation element each
    // (no contraction or expansion among them, none ignorable) and two of them are equal
    // exactly when they are the same (or the same letter in either case, ignoring case). A
    // search of an ASCII needle in an ASCII text is then a plain search.
    bool asciiIsPlain = false;
};

bool IsPrintableAscii(char16_t unit) { return unit >= 0x20 && unit <= 0x7E; }
bool IsPrintableAscii(std::u16string_view text) {
    return std::all_of(text.begin(), text.end(), [](char16_t unit) { return IsPrintableAscii(unit); });
}
char16_t AsciiLower(char16_t unit) { return unit >= u'A' && unit <= u'Z' ? static_cast<char16_t>(unit + 32) : unit; }

// Decides whether the plain search may stand in for the ICU one, by asking for contractions and
// expansions and then comparing all 95 printable characters with one another. It runs when
// SearchFor creates an entry. A failure yields false, which merely costs the shortcut.
bool AsciiIsPlain(icu::RuleBasedCollator& collator, bool ignoreCase) {
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeSet contractions, expansions;
    ucol_getContractionsAndExpansions(collator.toUCollator(), contractions.toUSet(), expansions.toUSet(), false,
                                      &status);
    if (U_FAILURE(status)) return false;
    for (UChar32 c = 0x20; c <= 0x7E; ++c)
        if (expansions.contains(c)) return false;
    // A range touches printable ASCII when it starts at or before 0x7E and ends at or after 0x20.
    for (int32_t i = 0; i < contractions.getRangeCount(); ++i)  // single code points
        if (contractions.getRangeStart(i) <= 0x7E && contractions.getRangeEnd(i) >= 0x20) return false;
    for (icu::UnicodeSetIterator it(contractions); it.next();) {
        if (!it.isString()) continue;
        const icu::UnicodeString& text = it.getString();
        // Only a contraction made wholly of ASCII, such as "ch" sorted as one letter, can occur in
        // the texts the shortcut handles; one with another character in it does no harm.
        bool ascii = true;
        for (int32_t k = 0; k < text.length() && ascii; ++k) ascii = IsPrintableAscii(text.charAt(k));
        if (ascii) return false;
    }
    for (char16_t a = 0x20; a <= 0x7E; ++a) {
        // If "x" plus the character equals "x" alone, collation ignores that character, while a
        // plain search would insist on it.
        const char16_t pair[] = {u'x', a};
        if (collator.compare(icu::UnicodeString(pair, 2), icu::UnicodeString(u'x'), status) == UCOL_EQUAL)
            return false;  // ignorable
        for (char16_t b = 0x20; b <= 0x7E; ++b) {
            // Both directions matter: a pair the collator equates but the plain rule does not
            // would be missed, and the reverse would be found wrongly.
            const bool plain = ignoreCase ? AsciiLower(a) == AsciiLower(b) : a == b;
            const bool collated = collator.compare(icu::UnicodeString(a), icu::UnicodeString(b), status) == UCOL_EQUAL;
            if (U_FAILURE(status) || plain != collated) return false;
        }
    }
    return true;
}

// Expects printable ASCII on both sides and a search text that is not empty; IndexOfBy checks both
// first. Ignoring case, "LL" in "Hello" gives 2.
int PlainAsciiIndex(std::u16string_view value, std::u16string_view search, bool ignoreCase) {
    if (!ignoreCase) {
        const std::size_t at = value.find(search);
        return at == std::u16string_view::npos ? -1 : static_cast<int>(at);
    }
    auto same = [](char16_t a, char16_t b) { return AsciiLower(a) == AsciiLower(b); };
    auto at = std::search(value.begin(), value.end(), search.begin(), search.end(), same);
    return at == value.end() ? -1 : static_cast<int>(at - value.begin());
}

// The reference points into this thread's map. Entries are not erased, and an unordered_map keeps
// references valid when it grows, so it holds until the thread ends; it must not be handed to
// another thread.
CultureSearch& SearchFor(StringComparison comparison) {
    bool invariant = comparison == StringComparison::InvariantCulture ||
                     comparison == StringComparison::InvariantCultureIgnoreCase;
    bool ignoreCase = comparison == StringComparison::CurrentCultureIgnoreCase ||
                      comparison == StringComparison::InvariantCultureIgnoreCase;
    CultureInfo culture = invariant ? CultureInfo::Invariant() : CultureInfo::Current();
    thread_local std::unordered_map<std::string, CultureSearch> made;
    // The case rule is part of the key because it sets the collator's strength. The name is read
    // on each call, so a change of current culture picks another entry.
    std::string key = culture.Name() + (ignoreCase ? "/i" : "/c");
    auto found = made.find(key);
    if (found != made.end()) return found->second;

    icu::Locale locale = culture.IsInvariant() ? icu::Locale::getRoot() : icu::Locale(culture.LocaleId().c_str());
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(locale, status));
    if (U_FAILURE(status)) throw Engine::InvalidOperationError("No collation for culture '" + culture.Name() + "'");
    auto* ruleBased = dynamic_cast<icu::RuleBasedCollator*>(collator.get());
    // When the cast fails, the first unique_ptr still owns the collator and frees it during the
    // throw.
    if (ruleBased == nullptr) throw Engine::InvalidOperationError("The culture's collation cannot search text");
    // Ownership passes to the CultureSearch below; without the release two pointers would delete
    // the same object.
    collator.release();
    CultureSearch search{std::unique_ptr<icu::RuleBasedCollator>(ruleBased), nullptr, ignoreCase, false};
    // Secondary strength still tells accents apart but not case; tertiary adds case. It must be
    // set before AsciiIsPlain, which tests the collator as it will be used.
    search.collator->setStrength(ignoreCase ? icu::Collator::SECONDARY : icu::Collator::TERTIARY);
    search.asciiIsPlain = AsciiIsPlain(*search.collator, ignoreCase);
    return made.emplace(std::move(key), std::move(search)).first->second;
}

bool EqualsBy(std::u16string_view a, std::u16string_view b, StringComparison comparison) {
    switch (comparison) {
        case StringComparison::Ordinal:
            return a == b;
        case StringComparison::OrdinalIgnoreCase:
            // Both sides are folded, so neither needs to be in a given case.
            return FoldCase(a) == FoldCase(b);
        default: {
            UErrorCode status = U_ZERO_ERROR;
            return SearchFor(comparison).collator->compare(View(a), View(b), status) == UCOL_EQUAL;
        }
    }
}

// Returns the code unit index of the first match, or -1. An empty search text is found at 0, even
// in an empty value.
int IndexOfBy(std::u16string_view value, std::u16string_view search, StringComparison comparison) {
    if (search.empty()) return 0;
    if (!IsCulture(comparison)) {
        // The position in the folded text is returned as the position in value, which relies on
        // folding leaving the number of units before it unchanged.
        std::size_t at = comparison == StringComparison::Ordinal ? value.find(search)
                                                                  : FoldCase(value).find(FoldCase(search));
        return at == std::u16string_view::npos ? -1 : static_cast<int>(at);
    }
    // ICU's string search does not accept an empty text, so the answer is given here.
    if (value.empty()) return -1;
    CultureSearch& culture = SearchFor(comparison);
    if (culture.asciiIsPlain && IsPrintableAscii(value) && IsPrintableAscii(search))
        return PlainAsciiIndex(value, search, culture.ignoreCase);
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString pattern = View(search), text = View(value);
    if (!culture.searcher) {
        culture.searcher = std::make_unique<icu::StringSearch>(pattern, text, culture.collator.get(), nullptr, status);
    } else {
        // Creating a searcher is costly, so the existing one gets the new text and pattern;
        // reset() then clears what the last search left behind.
        culture.searcher->setText(text, status);
        culture.searcher->setPattern(pattern, status);
        culture.searcher->reset();
    }
    if (U_FAILURE(status)) {
        // Drops a searcher that may be half set up, so that the next call builds a new one.
        culture.searcher.reset();
        throw Engine::InvalidOperationError("Text search failed");
    }
    int32_t at = culture.searcher->first(status);
    // An error during the search itself reads as not found, unlike a failed set-up, which throws.
    return U_FAILURE(status) || at == USEARCH_DONE ? -1 : at;
}

// Callers must pass values that are not negative, as the casts would turn them into huge ones. A
// length past the end is clipped by substr; an index past the end throws.
std::u16string Cut(std::u16string_view value, int index, int length) {
    return std::u16string(value.substr(static_cast<std::size_t>(index), static_cast<std::size_t>(length)));
}

void RequireNotNegative(int count, const char* name) {
    if (count < 0) throw Engine::ArgumentOutOfRangeError(std::string(name) + ": must not be negative");
}

// The parts are views into value. n separators give n + 1 parts, so "a,b," yields "a", "b" and an
// empty last part.
std::vector<std::u16string_view> SplitAt(std::u16string_view value, std::u16string_view separator) {
    std::vector<std::u16string_view> parts;
    // An empty separator is found at every position without moving start on, so the loop below
    // would not end.
    if (separator.empty()) return {value};
    std::size_t start = 0;
    for (std::size_t at; (at = value.find(separator, start)) != std::u16string_view::npos;) {
        parts.push_back(value.substr(start, at - start));
        start = at + separator.size();
    }
    parts.push_back(value.substr(start));
    return parts;
}

[[noreturn]] void BadLineRange(int startLine, long long lines, std::size_t count) {
    throw Engine::IndexOutOfRangeError("startLine = " + std::to_string(startLine) + ",\tlines = " +
                                       std::to_string(lines) + ",\t Line Count : " + std::to_string(count) + ".");
}
}  // namespace

bool IsNullOrEmpty(const std::u16string* value) { return value == nullptr || value->empty(); }
bool IsNullOrEmpty(std::u16string_view value) { return value.empty(); }
bool IsNotNullOrEmpty(std::u16string_view value) { return !value.empty(); }
// A null pointer counts as empty. Dereferencing selects the view overload, so this does not call
// itself.
bool IsEmptyOrWhiteSpace(const std::u16string* value) { return value == nullptr || IsEmptyOrWhiteSpace(*value); }
bool IsEmptyOrWhiteSpace(std::u16string_view value) { return Trim(value).empty(); }
bool IsNotEmptyOrWhiteSpace(std::u16string_view value) { return !IsEmptyOrWhiteSpace(value); }
std::u16string IfEmptyOrWhiteSpace(std::u16string_view value, std::u16string_view defaultValue) {
    return std::u16string(IsEmptyOrWhiteSpace(value) ? defaultValue : value);
}

// The checks and the As conversions rewrite their text in the same way, so both accept the same
// separators.
bool IsShort(std::u16string_view value) { return TryParse<int16_t>(value); }
bool IsInt(std::u16string_view value) { return TryParse<int32_t>(value); }
bool IsLong(std::u16string_view value) { return TryParse<int64_t>(value); }
bool IsFloat(std::u16string_view value) { return TryParse<float>(value); }
bool IsDouble(std::u16string_view value) { return TryParse<double>(value); }
bool IsDecimal(std::u16string_view value) {
    Decimal parsed;
    // Decimal is not a built-in floating type, so NumberText would refuse its group separators;
    // true is passed directly instead.
    return Decimal::TryParse(InvariantNumber(value, true), parsed);
}
int16_t AsShort(std::u16string_view value) { return Engine::Number::Parse<int16_t>(NumberText<int16_t>(value)); }
int32_t AsInt(std::u16string_view value) { return Engine::Number::Parse<int32_t>(NumberText<int32_t>(value)); }
int64_t AsLong(std::u16string_view value) { return Engine::Number::Parse<int64_t>(NumberText<int64_t>(value)); }
float AsFloat(std::u16string_view value) { return Engine::Number::Parse<float>(NumberText<float>(value)); }
double AsDouble(std::u16string_view value) { return Engine::Number::Parse<double>(NumberText<double>(value)); }
Decimal AsDecimal(std::u16string_view value) { return Decimal::Parse(InvariantNumber(value, true)); }

// One decimal digit anywhere is enough: "ab3" is true, and so is a digit of another script.
// Stepping by code point also finds digits stored as surrogate pairs.
bool IsNumber(std::u16string_view value) {
    for (std::size_t i = 0; i < value.size(); i += Utf16::CodePointLength(value, i)) {
        if (u_isdigit(static_cast<UChar32>(Utf16::CodePointAt(value, i)))) return true;
    }
    return false;
}

// True for a single code unit in this range; a text of two such characters is false.
bool IsChinese(std::u16string_view value) { return value.size() == 1 && value[0] >= 0x4E00 && value[0] <= 0x9FA5; }

bool In(std::u16string_view value, const Texts& strings) {
    return EqualsAny(value, StringComparison::Ordinal, strings);
}
// An empty list gives false.
bool EqualsAny(std::u16string_view value, StringComparison comparisonType, const Texts& values) {
    for (const auto& other : values) {
        if (EqualsBy(value, other, comparisonType)) return true;
    }
    return false;
}
// An empty comparisonValue is contained in any text, because IndexOfBy finds it at 0.
bool Contains(std::u16string_view value, std::u16string_view comparisonValue, StringComparison comparisonType) {
    return IndexOfBy(value, comparisonValue, comparisonType) != -1;
}
bool ContainsAny(std::u16string_view value, const Texts& values) {
    // Without an explicit comparison the result can change with the current culture.
    return ContainsAny(value, StringComparison::CurrentCulture, values);
}
bool ContainsAny(std::u16string_view value, StringComparison comparisonType, const Texts& values) {
    for (const auto& other : values) {
        if (Contains(value, other, comparisonType)) return true;
    }
    return false;
}
bool ContainsAll(std::u16string_view value, const Texts& values) {
    return ContainsAll(value, StringComparison::CurrentCulture, values);
}
// An empty list gives true, the opposite of ContainsAny.
bool ContainsAll(std::u16string_view value, StringComparison comparisonType, const Texts& values) {
    for (const auto& other : values) {
        if (!Contains(value, other, comparisonType)) return false;
    }
    return true;
}
// Compiles the pattern on every call and throws when it is invalid; the overload taking a Regex
// avoids both when a pattern is used repeatedly.
bool IsMatch(std::u16string_view value, std::u16string_view pattern) { return Regex(pattern).IsMatch(value); }
bool IsMatch(std::u16string_view value, const Regex& regex) { return regex.IsMatch(value); }

// '*' stands for any run of characters, even an empty one; everything else must match exactly,
// case included, and the pattern must cover the whole value.
bool IsLike(std::u16string_view value, std::u16string_view pattern) {
    // Greedy walk that returns to the last '*' on a mismatch: O(length x pattern) at worst,
    // where trying every split recursively is exponential.
    std::size_t v = 0, p = 0;
    // For "abcbd" and "a*bd", the star is met with resume at 1. "b" matches, then "c" fails
    // against "d", so the walk retries from 2 and then from 3, where "bd" fits.
    std::size_t star = std::u16string_view::npos, resume = 0;
    while (v < value.size()) {
        // Tested before plain equality, so that a '*' in the value does not use up the pattern's
        // star as a literal.
        if (p < pattern.size() && pattern[p] == u'*') {
            star = p++;
            resume = v;
        } else if (p < pattern.size() && pattern[p] == value[v]) {
            ++p;
            ++v;
        } else if (star != std::u16string_view::npos) {
            // Lets the last star take one more character. Earlier stars need no retry, since their
            // shortest match already leaves the most text for the rest.
            p = star + 1;
            v = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == u'*') ++p;
    // Whatever is left after trailing stars had nothing to match: "ab" fits "ab*" but not "abc".
    return p == pattern.size();
}
bool IsLikeAny(std::u16string_view value, const Texts& patterns) {
    for (const auto& pattern : patterns) {
        if (IsLike(value, pattern)) return true;
    }
    return false;
}

std::u16string TrimToMaxLength(std::u16string_view value, int maxLength) {
    return TrimToMaxLength(value, maxLength, {});
}
// The suffix comes on top of maxLength: "abcdef" with 3 and "..." gives "abc...", six units. A
// text that fits is returned without it.
std::u16string TrimToMaxLength(std::u16string_view value, int maxLength, std::u16string_view suffix) {
    RequireNotNegative(maxLength, "maxLength");
    if (value.size() <= static_cast<std::size_t>(maxLength)) return std::u16string(value);
    return Cut(value, 0, maxLength) + std::u16string(suffix);
}

std::u16string Left(std::u16string_view value, int characterCount) {
    // The count must be strictly less than the length: "abc" with 3 throws, and an empty text
    // throws for any count, even 0.
    if (characterCount < 0 || static_cast<std::size_t>(characterCount) >= value.size()) {
        throw Engine::ArgumentOutOfRangeError("characterCount must be less than length of string");
    }
    return Cut(value, 0, characterCount);
}
std::u16string Right(std::u16string_view value, int characterCount) {
    if (characterCount < 0 || static_cast<std::size_t>(characterCount) >= value.size()) {
        throw Engine::ArgumentOutOfRangeError("characterCount must be less than length of string");
    }
    // For "abcde" and 2 the cut starts at 5 - 2 = 3 and gives "de".
    return Cut(value, static_cast<int>(value.size()) - characterCount, characterCount);
}
// A negative index returns the whole text, an index equal to the length an empty one, and a larger
// one throws.
std::u16string Substring(std::u16string_view value, int index) {
    if (index < 0) return std::u16string(value);
    if (static_cast<std::size_t>(index) > value.size()) {
        throw Engine::ArgumentOutOfRangeError("index: must not be greater than the length of the text");
    }
    return std::u16string(value.substr(static_cast<std::size_t>(index)));
}
// Unlike Left and Right, a length at or beyond the end is accepted and leaves an empty text.
std::u16string RemoveLeft(std::u16string_view value, int length) {
    RequireNotNegative(length, "length");
    if (static_cast<std::size_t>(length) >= value.size()) return {};
    return std::u16string(value.substr(static_cast<std::size_t>(length)));
}
std::u16string RemoveRight(std::u16string_view value, int length) {
    RequireNotNegative(length, "length");
    if (static_cast<std::size_t>(length) >= value.size()) return {};
    return std::u16string(value.substr(0, value.size() - static_cast<std::size_t>(length)));
}

// Cuts at the first occurrence and does not trim; a missing x gives an empty text.
std::u16string Before(std::u16string_view value, std::u16string_view x) {
    std::size_t at = value.find(x);
    return at == std::u16string_view::npos ? std::u16string() : std::u16string(value.substr(0, at));
}
// Cuts after the last occurrence and trims: "a=b= c" with "=" gives "c".
std::u16string After(std::u16string_view value, std::u16string_view x) {
    std::size_t at = value.rfind(x);
    if (at == std::u16string_view::npos) return {};
    return std::u16string(Trim(value.substr(at + x.size())));
}
// Spans from the first x to the last y, so "(a)(b)" between "(" and ")" gives "a)(b".
std::u16string Between(std::u16string_view value, std::u16string_view x, std::u16string_view y) {
    std::size_t open = value.find(x);
    std::size_t close = value.rfind(y);
    if (open == std::u16string_view::npos || close == std::u16string_view::npos) return {};
    std::size_t start = open + x.size();
    // Covers a y that lies before or overlaps x, where the unsigned subtraction below would wrap
    // round.
    if (close <= start) return {};
    return std::u16string(Trim(value.substr(start, close - start)));
}

// An odd remainder goes to the left: "ab" at width 5 lacks 3, so 2 go before it and 1 after.
std::u16string PadBoth(std::u16string_view value, int width, char16_t padChar, bool truncate) {
    long long missing = static_cast<long long>(width) - static_cast<long long>(value.size());
    if (missing == 0) return std::u16string(value);
    // A text that is too long stays whole unless truncate is set; a negative width then cuts it to
    // nothing.
    if (missing < 0) return truncate ? Cut(value, 0, width < 0 ? 0 : width) : std::u16string(value);
    auto right = static_cast<std::size_t>(missing / 2);
    auto left = static_cast<std::size_t>(missing) - right;
    return std::u16string(left, padChar) + std::u16string(value) + std::u16string(right, padChar);
}

// The comparison is ordinal, and an empty prefix leaves the text as it is.
std::u16string EnsureStartsWith(std::u16string_view value, std::u16string_view prefix) {
    if (value.starts_with(prefix)) return std::u16string(value);
    return std::u16string(prefix) + std::u16string(value);
}
std::u16string EnsureEndsWith(std::u16string_view value, std::u16string_view suffix) {
    if (value.ends_with(suffix)) return std::u16string(value);
    return std::u16string(value) + std::u16string(suffix);
}

std::u16string Remove(std::u16string_view value, const std::vector<char16_t>& chars) {
    std::u16string result(value);
    for (char16_t c : chars) std::erase(result, c);
    return result;
}
std::u16string Remove(std::u16string_view value, const Texts& strings) {
    // One left-to-right pass per text, as a replace by nothing: what a removal joins up is
    // not searched again ("aabb" less "ab" is "ab"), and each pass is linear.
    std::u16string result(value);
    std::u16string next;
    // Each text works on what the previous one left, so order and repeats count: "aabb" less "ab"
    // and "ab" again is empty.
    for (const auto& text : strings) {
        // An empty text would be found at the same place forever.
        if (text.empty() || result.size() < text.size()) continue;
        next.clear();
        std::size_t start = 0;
        for (std::size_t at; (at = result.find(text, start)) != std::u16string::npos; start = at + text.size())
            next.append(result, start, at - start);
        // A find moves start past a text that is not empty, so 0 means nothing was found and
        // result can stay.
        if (start == 0) continue;
        next.append(result, start, std::u16string::npos);
        // Swapping keeps both buffers for the next text instead of allocating anew.
        result.swap(next);
    }
    return result;
}

// Counts carriage returns and adds one, so "a\r\nb" has 2 lines; an empty text has 0.
int GetLines(std::u16string_view value) {
    if (value.empty()) return 0;
    return static_cast<int>(std::count(value.begin(), value.end(), u'\r')) + 1;
}

std::u16string SubStringWithLine(std::u16string_view value, int startLine, std::u16string_view endStr) {
    if (value.empty()) throw Engine::ArgumentNullError("value");
    std::size_t count = SplitAt(value, endStr).size();
    // startLine may equal the count: zero lines are then left and the result is empty.
    if (startLine < 0 || static_cast<std::size_t>(startLine) > count) {
        BadLineRange(startLine, static_cast<long long>(count) - startLine, count);
    }
    return SubStringWithLine(value, startLine, static_cast<int>(count) - startLine, endStr);
}

std::u16string SubStringWithLine(std::u16string_view value, int startLine, int lines, std::u16string_view endStr) {
    if (value.empty()) throw Engine::ArgumentNullError("value");
    auto parts = SplitAt(value, endStr);
    auto count = static_cast<long long>(parts.size());
    // Added as long long, since the sum of two large ints could overflow.
    if (startLine < 0 || lines < 0 || static_cast<long long>(startLine) + lines > count) {
        BadLineRange(startLine, lines, parts.size());
    }
    // Without this exit, length would be 0 and subtracting the separator's size below would wrap
    // round.
    if (lines == 0) return {};
    std::size_t start = 0;
    for (int i = 0; i < startLine; ++i) start += parts[i].size() + endStr.size();
    // The separator after the last line is not part of the result, so the span always
    // ends inside the text, however the text ends.
    std::size_t length = 0;
    for (int i = startLine; i < startLine + lines; ++i) length += parts[i].size() + endStr.size();
    return std::u16string(value.substr(start, length - endStr.size()));
}

}  // namespace Orlo::Extension::StringExtension
