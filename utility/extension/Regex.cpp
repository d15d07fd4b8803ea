/*
 * Runs ICU regular expressions over UTF-16 text. The constructor compiles the pattern into a
 * shared Compiled; a query then puts its input in an ICU string, makes a matcher of its own from
 * that pattern and walks it with find(). Results are copied out as owned strings, so they outlive
 * the input. Replace first parses the replacement into literals and group numbers, then reuses
 * those parts for every match. MatchValues does the same walk lazily, with pattern, text and
 * matcher kept together in its State.
 */
#include "utility/extension/Regex.h"

#include "engine/core/Error.h"
#include "utility/extension/IcuTextImpl.h"
#include "utility/extension/Utf16.h"

#include <unicode/regex.h>

#include <variant>

namespace Orlo::Extension {

namespace {
using IcuText::View;

std::u16string ToU16(const icu::UnicodeString& text) {
    return std::u16string(text.getBuffer(), static_cast<std::size_t>(text.length()));
}

// The matcher refers to the pattern and the input instead of copying them, so both must outlive
// it. Callers therefore pass a named UnicodeString, not a temporary.
std::unique_ptr<icu::RegexMatcher> MatcherFor(const icu::RegexPattern& pattern, const icu::UnicodeString& input) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> matcher(pattern.matcher(input, status));
    if (U_FAILURE(status)) {
        throw Engine::InvalidOperationError(std::string("Regex matcher failed: ") + u_errorName(status));
    }
    return matcher;
}

// A start below zero marks a group that took no part in the match; it reads as empty text, just
// like a group that matched nothing.
std::u16string GroupText(icu::RegexMatcher& matcher, int32_t group) {
    UErrorCode status = U_ZERO_ERROR;
    if (matcher.start(group, status) < 0) return {};
    return ToU16(matcher.group(group, status));
}

// Needs a matcher whose last find() succeeded. The loop includes group 0, so Groups has at least
// one entry and front() is the whole match.
RegexMatch MakeMatch(icu::RegexMatcher& matcher) {
    UErrorCode status = U_ZERO_ERROR;
    RegexMatch match;
    match.Index = matcher.start(status);
    match.Length = matcher.end(status) - match.Index;
    for (int32_t g = 0; g <= matcher.groupCount(); ++g) match.Groups.push_back(GroupText(matcher, g));
    match.Value = match.Groups.front();
    return match;
}

// A replacement text parsed into literal pieces and group numbers.
using ReplacementPart = std::variant<std::u16string, int32_t>;

// Returns the parts in writing order: "a$1b" becomes "a", 1, "b". A '$' that introduces nothing
// usable stays in the literal text.
std::vector<ReplacementPart> ParseReplacement(std::u16string_view text, const icu::RegexPattern& pattern,
                                              int32_t groupCount) {
    std::vector<ReplacementPart> parts;
    std::u16string literal;
    // Called before a group number is added, to keep the order. The clear() is needed because a
    // moved-from string has no specified content.
    auto flush = [&] {
        if (!literal.empty()) parts.emplace_back(std::move(literal));
        literal.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        char16_t c = text[i];
        if (c != u'$' || i + 1 == text.size()) {
            literal += c;
            continue;
        }
        char16_t next = text[i + 1];
        // Both dollars are consumed here, so "$$1" yields the literal "$1" and not a group.
        if (next == u'$') {
            literal += u'$';
            ++i;
        } else if (next == u'&') {
            flush();
            parts.emplace_back(int32_t{0});
            ++i;
        } else if (next >= u'0' && next <= u'9') {
            // The longest run of digits that names an existing group.
            std::size_t end = i + 1;
            // With 3 groups, "$12" takes 1 as best, then reaches 12 and stops; the "2" stays
            // literal. Stopping once the number exceeds groupCount also keeps a long run of digits
            // from overflowing.
            int32_t number = 0, best = -1;
            std::size_t bestEnd = i + 1;
            while (end < text.size() && text[end] >= u'0' && text[end] <= u'9' && number <= groupCount) {
                number = number * 10 + (text[end] - u'0');
                ++end;
                if (number <= groupCount) {
                    best = number;
                    bestEnd = end;
                }
            }
            // The first digit already exceeds the group count. The '$' alone is added here and the
            // digits follow as ordinary characters.
            if (best < 0) {
                literal += c;
                continue;
            }
            flush();
            parts.emplace_back(best);
            // One short of the next unread character, because the loop's own ++i still follows.
            i = bestEnd - 1;
        } else if (next == u'{') {
            std::size_t close = text.find(u'}', i + 2);
            if (close == std::u16string_view::npos) {
                literal += c;
                continue;
            }
            std::u16string name(text.substr(i + 2, close - i - 2));
            UErrorCode status = U_ZERO_ERROR;
            // An unknown name is reported through status; the '$' is then literal and the scan
            // goes on at the brace.
            int32_t group = pattern.groupNumberFromName(View(name), status);
            if (U_FAILURE(status)) {
                literal += c;
                continue;
            }
            flush();
            parts.emplace_back(group);
            i = close;
        } else {
            literal += c;
        }
    }
    flush();
    return parts;
}
}  // namespace

// Keeps the ICU type out of the header. Copies of a Regex and running MatchValues share one
// instance.
struct Regex::Compiled {
    std::unique_ptr<icu::RegexPattern> Pattern;
};

Regex::Regex(std::u16string_view pattern, RegexOptions options) : m_Pattern(pattern) {
    uint32_t flags = 0;
    if (HasOption(options, RegexOptions::IgnoreCase)) flags |= UREGEX_CASE_INSENSITIVE;
    if (HasOption(options, RegexOptions::Multiline)) flags |= UREGEX_MULTILINE;
    if (HasOption(options, RegexOptions::Singleline)) flags |= UREGEX_DOTALL;
    if (HasOption(options, RegexOptions::IgnorePatternWhitespace)) flags |= UREGEX_COMMENTS;
    UErrorCode status = U_ZERO_ERROR;
    UParseError where{};
    auto compiled = std::make_shared<Compiled>();
    compiled->Pattern.reset(icu::RegexPattern::compile(View(m_Pattern), flags, where, status));
    // Throwing here means that a constructed Regex has a usable pattern, which is why the queries
    // dereference it unchecked.
    if (U_FAILURE(status) || !compiled->Pattern) {
        throw Engine::ArgumentError("pattern: '" + Utf16::ToUtf8(m_Pattern) + "' is not a valid regular expression (" +
                                    u_errorName(status) + " at offset " + std::to_string(where.offset) + ")");
    }
    m_Compiled = std::move(compiled);
}

bool Regex::IsMatch(std::u16string_view input) const {
    icu::UnicodeString text = View(input);
    auto matcher = MatcherFor(*m_Compiled->Pattern, text);
    UErrorCode status = U_ZERO_ERROR;
    // A search that ends in an ICU error counts as no match.
    return matcher->find(0, status) && U_SUCCESS(status);
}

std::optional<RegexMatch> Regex::Match(std::u16string_view input) const {
    icu::UnicodeString text = View(input);
    auto matcher = MatcherFor(*m_Compiled->Pattern, text);
    if (!matcher->find()) return std::nullopt;
    return MakeMatch(*matcher);
}

// find() resumes after the previous match and steps forward after an empty one, so the loop ends
// even for a pattern that matches nothing.
std::vector<RegexMatch> Regex::Matches(std::u16string_view input) const {
    icu::UnicodeString text = View(input);
    auto matcher = MatcherFor(*m_Compiled->Pattern, text);
    std::vector<RegexMatch> matches;
    while (matcher->find()) matches.push_back(MakeMatch(*matcher));
    return matches;
}

// Copies the text between matches from the input and puts the parts in place of each match: "a1b2"
// with pattern "\d" and replacement "<$&>" gives "a<1>b<2>". Without a match the final append
// copies the whole input.
std::u16string Regex::Replace(std::u16string_view input, std::u16string_view replacement) const {
    icu::UnicodeString text = View(input);
    auto matcher = MatcherFor(*m_Compiled->Pattern, text);
    auto parts = ParseReplacement(replacement, *m_Compiled->Pattern, matcher->groupCount());
    std::u16string result;
    std::size_t last = 0;
    UErrorCode status = U_ZERO_ERROR;
    while (matcher->find()) {
        auto start = static_cast<std::size_t>(matcher->start(status));
        result.append(input.substr(last, start - last));
        for (const ReplacementPart& part : parts) {
            if (const auto* literal = std::get_if<std::u16string>(&part)) {
                result += *literal;
            } else {
                result += GroupText(*matcher, std::get<int32_t>(part));
            }
        }
        last = static_cast<std::size_t>(matcher->end(status));
    }
    result.append(input.substr(last));
    return result;
}

// Splitting "a-b" at "(-)" gives "a", "-", "b". A match at either end of the input leaves an empty
// text there, and no match returns the input as the one part.
std::vector<std::u16string> Regex::Split(std::u16string_view input) const {
    icu::UnicodeString text = View(input);
    auto matcher = MatcherFor(*m_Compiled->Pattern, text);
    std::vector<std::u16string> parts;
    std::size_t last = 0;
    UErrorCode status = U_ZERO_ERROR;
    while (matcher->find()) {
        auto start = static_cast<std::size_t>(matcher->start(status));
        parts.emplace_back(input.substr(last, start - last));
        for (int32_t g = 1; g <= matcher->groupCount(); ++g) {
            // A group that took no part is left out here, whereas RegexMatch keeps an empty entry
            // for it.
            if (matcher->start(g, status) >= 0) parts.push_back(GroupText(*matcher, g));
        }
        last = static_cast<std::size_t>(matcher->end(status));
    }
    parts.emplace_back(input.substr(last));
    return parts;
}

// Lives on the heap so that Text keeps its address when the MatchValues is moved, since the
// matcher refers to it. Matcher is declared last and so is destroyed first.
struct Regex::MatchValues::State {
    std::shared_ptr<const Compiled> Pattern;  // the matcher reads the compiled pattern
    std::u16string Input;
    icu::UnicodeString Text;
    std::unique_ptr<icu::RegexMatcher> Matcher;
};

Regex::MatchValues::MatchValues(const Regex& regex, std::u16string input) : m_State(std::make_unique<State>()) {
    // Sharing the compiled pattern lets the walk go on after the Regex itself is gone.
    m_State->Pattern = regex.m_Compiled;
    m_State->Input = std::move(input);
    m_State->Text = View(m_State->Input);
    m_State->Matcher = MatcherFor(*regex.m_Compiled->Pattern, m_State->Text);
}
// Defaulted here and not in the header, because unique_ptr needs the complete State to destroy it.
Regex::MatchValues::~MatchValues() = default;
Regex::MatchValues::MatchValues(MatchValues&&) noexcept = default;
Regex::MatchValues& Regex::MatchValues::operator=(MatchValues&&) noexcept = default;

// The first call finds the first match; a later call does not restart but returns an iterator at
// the current one. Iterators point to this object, so moving it leaves them behind.
Regex::MatchValues::Iterator Regex::MatchValues::begin() {
    if (!m_Started) {
        m_Started = true;
        Advance();
    }
    return Iterator(this);
}

// Overwrites m_Current, so a reference taken from an iterator shows the next value after an
// increment.
void Regex::MatchValues::Advance() {
    if (m_Done) return;
    if (m_State->Matcher->find()) {
        m_Current = GroupText(*m_State->Matcher, 0);
    } else {
        m_Done = true;
        m_Current.clear();
    }
}

}  // namespace Orlo::Extension
