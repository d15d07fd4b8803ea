#include "utility/extension/CultureInfo.h"
#include "utility/extension/StringExtension.h"
#include "utility/extension/Utf16.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>
#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/stsearch.h>
#include <unicode/tblcoll.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace Orlo::Extension;
namespace SE = Orlo::Extension::StringExtension;
using std::u16string;

namespace {

// A fixed seed and a modest count, unless RC_PARAMS says otherwise.
[[maybe_unused]] const bool TextRapidCheckSeeded = [] {
    return setenv("RC_PARAMS", "seed=20261224 max_success=200", 0) == 0;
}();

/// Sets the current culture for one test and puts the invariant one back.
class CultureScope {
public:
    explicit CultureScope(const char* name) { CultureInfo::SetCurrent(CultureInfo(name)); }
    ~CultureScope() { CultureInfo::SetCurrent(CultureInfo::Invariant()); }
    CultureScope(const CultureScope&) = delete;
    CultureScope& operator=(const CultureScope&) = delete;
};

// The reference: one left-to-right replace by nothing per text, in order.
u16string ReplaceByNothing(u16string text, const SE::Texts& strings) {
    for (const auto& old : strings) {
        if (old.empty()) continue;
        u16string out;
        std::size_t start = 0;
        for (std::size_t at; (at = text.find(old, start)) != u16string::npos; start = at + old.size())
            out.append(text, start, at - start);
        out.append(text, start, u16string::npos);
        text = out;
    }
    return text;
}

// Texts over a small alphabet, so the removed texts occur often and meet their own joins.
rc::Gen<u16string> SmallText(std::size_t maxLength) {
    return rc::gen::map(rc::gen::container<std::vector<int>>(rc::gen::inRange(0, 3)), [maxLength](std::vector<int> picks) {
        u16string text;
        for (int pick : picks) {
            if (text.size() >= maxLength) break;
            text += static_cast<char16_t>(u'a' + pick);
        }
        return text;
    });
}

}  // namespace

TEST(StringExtensionText, RemoveDoesNotRescanWhatARemovalJoins) {
    struct Case {
        u16string value;
        SE::Texts strings;
        u16string removed;
    };
    const Case cases[] = {
        {u"aabb", {u"ab"}, u"ab"},
        {u"aaabbb", {u"ab"}, u"aabb"},
        {u"abab", {u"ab"}, u""},
        {u"aabb", {u"ab", u"ab"}, u""},  // the second text is a pass of its own
        {u"one two one", {u"one", u" "}, u"two"},
        {u"abc", {u""}, u"abc"},
    };
    for (const Case& c : cases) EXPECT_EQ(SE::Remove(c.value, c.strings), c.removed) << Utf16::ToUtf8(c.value);
}

RC_GTEST_PROP(StringExtensionText, RemoveIsOneReplacePassPerText, ()) {
    const u16string value = *SmallText(40);
    const auto strings = *rc::gen::container<SE::Texts>(SmallText(3));
    RC_ASSERT(SE::Remove(value, strings) == ReplaceByNothing(value, strings));
}

TEST(StringExtensionText, TitleCaseKeepsWordsWrittenInCapitals) {
    struct Case {
        u16string value, titled;
    };
    const Case cases[] = {
        {u"NASA rocket", u"NASA Rocket"},
        {u"hello wORLD", u"Hello World"},
        {u"the USA and UK", u"The USA And UK"},
        {u"ÉTÉ été", u"ÉTÉ Été"},
        {u"mIxEd CASE2 x", u"Mixed CASE2 X"},
        {u"", u""},
        {u"  two  spaces ", u"  Two  Spaces "},
    };
    for (const Case& c : cases) EXPECT_EQ(SE::ToTitleCase(c.value), c.titled) << Utf16::ToUtf8(c.value);
}

TEST(StringExtensionText, ReverseKeepsCombiningMarksWithTheirLetter) {
    struct Case {
        u16string value, reversed;
    };
    const Case cases[] = {
        {u"ae\u0301", u"e\u0301a"},
        {u"ab\U0001F600c", u"c\U0001F600ba"},
        {u"x\u0323\u0307y", u"yx\u0323\u0307"},
        {u"a", u"a"},
        {u"", u""},
        {u"\r\nz", u"z\r\n"},  // a line break of two units is one character
    };
    for (const Case& c : cases) EXPECT_EQ(SE::Reverse(c.value), c.reversed) << Utf16::ToUtf8(c.value);
}

TEST(StringExtensionText, NumberTestsReadTheCurrentCulture) {
    EXPECT_TRUE(SE::IsDouble(u"1.5"));
    EXPECT_FALSE(SE::IsDouble(u"1,5x"));
    {
        CultureScope german("de-DE");
        EXPECT_TRUE(SE::IsDouble(u"1,5"));
        EXPECT_DOUBLE_EQ(SE::AsDouble(u"1,5"), 1.5);
        EXPECT_DOUBLE_EQ(SE::AsDouble(u"1.234,5"), 1234.5);  // "." groups digits there
        EXPECT_FLOAT_EQ(SE::AsFloat(u"-0,25"), -0.25f);
        EXPECT_TRUE(SE::IsDecimal(u"2,75"));
        EXPECT_TRUE(SE::IsInt(u"42"));
        EXPECT_FALSE(SE::IsInt(u"4.2"));  // integers take no groups
        EXPECT_FALSE(SE::IsInt(u"4,2"));
    }
    EXPECT_FALSE(SE::IsInt(u"4,2"));
    EXPECT_DOUBLE_EQ(SE::AsDouble(u"1.5"), 1.5);
}

TEST(StringExtensionText, FormatWithAProviderUsesItsSeparators) {
    const CultureInfo german("de-DE"), american("en-US");
    EXPECT_EQ(SE::Format(u"{0:N2} | {1}", german, 1234.5, u"a.b,c"), u"1.234,50 | a.b,c");
    EXPECT_EQ(SE::Format(u"{0:N2}", american, 1234.5), u"1,234.50");
    EXPECT_EQ(SE::Format(u"{{{0,6:F1}}}", german, 2.25), u"{   2,3}");
    EXPECT_EQ(SE::Format(u"{0:N1}", CultureInfo::Invariant(), 1234.5), u"1,234.5");
    EXPECT_EQ(SE::Format(u"{1}-{0}", german, 7, 8), u"8-7");
    EXPECT_THROW(SE::Format(u"{2}", german, 1), Engine::FormatError);
    EXPECT_THROW(SE::Format(u"{0", german, 1), Engine::FormatError);
    EXPECT_THROW(SE::Format(u"0}", german, 1), Engine::FormatError);
}

TEST(StringExtensionText, CultureComparisonsFollowTheCultureSetSinceTheLastCall) {
    // Searches reuse one collator per culture; a change of culture must not keep the old one.
    EXPECT_FALSE(SE::ContainsAny(u"Strasse", {u"x", u"strasse"}));
    EXPECT_TRUE(SE::ContainsAny(u"Strasse", {u"x", u"Strasse"}));
    EXPECT_TRUE(SE::Contains(u"Strasse", u"STRASSE", StringComparison::CurrentCultureIgnoreCase));
    EXPECT_FALSE(SE::Contains(u"Strasse", u"STRASSE", StringComparison::CurrentCulture));
    {
        // In Czech "ch" is one letter: no "c" is found in it.
        CultureScope czech("cs-CZ");
        EXPECT_FALSE(SE::Contains(u"ach", u"c", StringComparison::CurrentCulture));
        EXPECT_TRUE(SE::Contains(u"ac h", u"c", StringComparison::CurrentCulture));
    }
    for (int round = 0; round < 2; ++round) {
        EXPECT_TRUE(SE::Contains(u"A KIT", u"kit", StringComparison::CurrentCultureIgnoreCase)) << round;
        {
            // In Turkish the capital of "i" is "İ": "KIT" holds a dotless I.
            CultureScope turkish("tr-TR");
            EXPECT_FALSE(SE::Contains(u"A KIT", u"kit", StringComparison::CurrentCultureIgnoreCase)) << round;
            EXPECT_TRUE(SE::Contains(u"A KIT", u"kit", StringComparison::InvariantCultureIgnoreCase)) << round;
        }
    }
}

namespace {

// The culture-aware search as ICU's searcher gives it, made afresh: the reference for the
// cached searches and their plain path for ASCII texts.
int ReferenceIndex(const u16string& value, const u16string& search, const char* culture, bool ignoreCase) {
    if (search.empty()) return 0;
    if (value.empty()) return -1;
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale = *culture ? icu::Locale(CultureInfo(culture).LocaleId().c_str()) : icu::Locale::getRoot();
    std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(locale, status));
    collator->setStrength(ignoreCase ? icu::Collator::SECONDARY : icu::Collator::TERTIARY);
    icu::StringSearch searcher(icu::UnicodeString(search.data(), static_cast<int32_t>(search.size())),
                               icu::UnicodeString(value.data(), static_cast<int32_t>(value.size())),
                               dynamic_cast<icu::RuleBasedCollator*>(collator.get()), nullptr, status);
    const int32_t at = searcher.first(status);
    return U_FAILURE(status) || at == USEARCH_DONE ? -1 : at;
}

}  // namespace

RC_GTEST_PROP(StringExtensionText, CultureSearchesAgreeWithICUsSearcher, ()) {
    // Czech reads "ch" as one letter and Turkish cases "i" its own way: the plain ASCII path
    // must step aside there; elsewhere it must answer as the searcher does.
    const char* culture = *rc::gen::element<const char*>("", "en-US", "de-DE", "cs-CZ", "tr-TR", "da-DK");
    const bool ignoreCase = *rc::gen::arbitrary<bool>();
    // Texts of pieces where cultures differ ("ch", capital and small "i") among plain ones.
    const auto pieces = *rc::gen::container<std::vector<std::u16string>>(
        rc::gen::element<std::u16string>(u"ch", u"c", u"h", u"I", u"i", u"a", u" ", u"C"));
    u16string value;
    for (const auto& piece : pieces)
        if (value.size() < 10) value += piece;
    const u16string search = *rc::gen::element<std::u16string>(u"c", u"h", u"i", u"I", u"ch", u"a c", u"CH", u"ai");
    CultureScope scope(culture);
    const StringComparison rule =
        ignoreCase ? StringComparison::CurrentCultureIgnoreCase : StringComparison::CurrentCulture;
    const bool expected = ReferenceIndex(value, search, culture, ignoreCase) >= 0;
    RC_ASSERT(SE::Contains(value, search, rule) == expected);
    RC_ASSERT(SE::ContainsAny(value, rule, {u"zz", search}) == expected);
}
