/*
 * Covers string work that stays in memory: cutting, line selection, wildcard and regular
 * expression matching, parsing, casing, replacing, GUIDs and character classes. Cases are
 * independent of one another, and many run a table of inputs through a single helper. Where the
 * wording of an error is part of the contract, the call sits in a try block that reports a failure
 * if nothing is thrown and otherwise compares the message. Several inputs contain surrogate pairs,
 * accented letters or null pointers to fix the behaviour beyond simple ASCII text.
 */
#include "utility/extension/CharExtension.h"
#include "utility/extension/StringBuilderExtension.h"
#include "utility/extension/StringExtension.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace Orlo::Extension;
namespace SE = Orlo::Extension::StringExtension;
using std::u16string;

TEST(StringExtension, CuttingAndPadding) {
    // Three pad characters are needed, and the odd one goes to the left: two before, one after.
    EXPECT_EQ(SE::PadBoth(u"ab", 5, u'*'), u"**ab*");
    // Text longer than the width is returned whole unless the last argument asks for cutting,
    // which keeps the first four characters.
    EXPECT_EQ(SE::PadBoth(u"abcdef", 4, u'*'), u"abcdef");
    EXPECT_EQ(SE::PadBoth(u"abcdef", 4, u'*', true), u"abcd");
    EXPECT_EQ(SE::PadBoth(u"ab", 2, u'*'), u"ab");

    // The span runs from the first opening mark to the last closing mark, so inner brackets are
    // kept. A closing mark that only comes before the opening one gives an empty string.
    EXPECT_EQ(SE::Between(u"[a] and [b]", u"[", u"]"), u"a] and [b");
    EXPECT_EQ(SE::Between(u"]x[", u"[", u"]"), u"");
    EXPECT_EQ(SE::Before(u"key=value=x", u"="), u"key");
    // After looks for the last separator and trims what follows, whereas Before stops at the first
    // one.
    EXPECT_EQ(SE::After(u"key=value= x ", u"="), u"x");
    EXPECT_EQ(SE::After(u"key", u"="), u"");

    EXPECT_EQ(SE::Left(u"abcd", 2), u"ab");
    EXPECT_EQ(SE::Right(u"abcd", 3), u"bcd");
    // A count equal to the length is refused as well, so Left and Right can't be used to take the
    // whole string. RemoveRight below does accept the full length.
    for (int count : {3, 4, -1}) {
        try {
            SE::Left(u"abc", count);
            ADD_FAILURE() << count;
        } catch (const Engine::ArgumentOutOfRangeError& e) {
            EXPECT_STREQ(e.what(), "characterCount must be less than length of string");
        }
        EXPECT_THROW(SE::Right(u"abc", count), Engine::ArgumentOutOfRangeError);
    }

    // A negative start is treated as 0, while a start beyond the end throws.
    EXPECT_EQ(SE::Substring(u"abc", -2), u"abc");
    EXPECT_EQ(SE::Substring(u"abc", 1), u"bc");
    EXPECT_THROW(SE::Substring(u"abc", 4), Engine::ArgumentOutOfRangeError);
    EXPECT_EQ(SE::RemoveLeft(u"abc", 1), u"bc");
    EXPECT_EQ(SE::RemoveRight(u"abc", 3), u"");
    // The limit applies to the kept text only; the suffix comes on top, so the result has six
    // characters.
    EXPECT_EQ(SE::TrimToMaxLength(u"abcdef", 3, u"..."), u"abc...");
    EXPECT_EQ(SE::TrimToMaxLength(u"ab", 3, u"..."), u"ab");
    EXPECT_EQ(SE::EnsureStartsWith(u"/x", u"/"), u"/x");
    EXPECT_EQ(SE::EnsureEndsWith(u"x", u"/"), u"x/");
    EXPECT_EQ(SE::Remove(u"a-b_c-", std::vector<char16_t>{u'-', u'_'}), u"abc");
    EXPECT_EQ(SE::Remove(u"one two one", SE::Texts{u"one", u" "}), u"two");
}

TEST(StringExtension, SubStringWithLineSubtractsTheSeparator) {
    // An empty lines value selects the overload without a line count, which takes everything from
    // start to the end.
    struct Case { u16string value; int start; std::optional<int> lines; u16string separator, expected; };
    const Case cases[] = {
        {u"a\nbb\nccc", 1, 1, u"\n", u"bb"},
        {u"a\nbb\nccc", 1, 2, u"\n", u"bb\nccc"},  // the last line has no separator after it
        {u"a\nbb\nccc", 0, std::nullopt, u"\n", u"a\nbb\nccc"},
        {u"a\nbb\nccc", 2, std::nullopt, u"\n", u"ccc"},
        {u"a\r\nbb\r\nccc\r\n", 0, 2, u"\r\n", u"a\r\nbb"},
        {u"a\r\nbb", 1, 0, u"\r\n", u""},
    };
    for (const Case& c : cases) {
        u16string got = c.lines ? SE::SubStringWithLine(c.value, c.start, *c.lines, c.separator)
                                : SE::SubStringWithLine(c.value, c.start, c.separator);
        EXPECT_EQ(got, c.expected);
    }
    try {
        // Only one line is left from index 2, so asking for five throws instead of returning
        // fewer. The message reports both arguments and the actual line count.
        SE::SubStringWithLine(u"a\nbb\nccc", 2, 5);
        ADD_FAILURE();
    } catch (const Engine::IndexOutOfRangeError& e) {
        EXPECT_STREQ(e.what(), "startLine = 2,\tlines = 5,\t Line Count : 3.");
    }
    EXPECT_THROW(SE::SubStringWithLine(u"a", -1), Engine::IndexOutOfRangeError);
    EXPECT_THROW(SE::SubStringWithLine(u"", 0), Engine::ArgumentNullError);
    // A lone CR and a CRLF pair each count as one break, giving three lines; empty text has none.
    EXPECT_EQ(SE::GetLines(u"a\rb\r\nc"), 3);
    EXPECT_EQ(SE::GetLines(u""), 0);
}

TEST(StringExtension, WildcardMatching) {
    struct Case { u16string value, pattern; bool expected; };
    // A star also matches nothing, and the pattern must cover the whole value, so *b fails on abc.
    // An empty pattern matches only empty text. The long row of a characters can't match because
    // the final c is missing; a matcher that retried each star recursively would need exponential
    // time to find that out.
    const Case cases[] = {
        {u"abcde", u"a*e", true}, {u"abc", u"a*d", false}, {u"", u"*", true}, {u"", u"**", true},
        {u"abc", u"abc*", true}, {u"a", u"", false}, {u"", u"a", false}, {u"", u"", true},
        {u"abc", u"*c", true}, {u"abc", u"*b", false}, {u"a*c", u"a*c", true}, {u"abcbd", u"a*b*d", true},
        {u"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab", u"*a*a*a*a*a*a*a*a*a*a*a*a*c", false},
    };
    for (const Case& c : cases) {
        // UTF-16 strings can't be written to the narrow failure stream, so the row index is
        // printed instead. The subtraction works only because c is a reference into the array.
        EXPECT_EQ(SE::IsLike(c.value, c.pattern), c.expected) << "pattern index " << (&c - cases);
    }
    EXPECT_TRUE(SE::IsLikeAny(u"file.txt", {u"*.png", u"*.txt"}));
}

TEST(StringExtension, TestsAndSearches) {
    // Text with letters in it passes, so IsNumber doesn't promise that parsing will succeed; IsInt
    // and IsDouble are the checks for that.
    EXPECT_TRUE(SE::IsNumber(u"ab1"));
    EXPECT_FALSE(SE::IsNumber(u""));
    EXPECT_TRUE(SE::IsChinese(u"\u4e2d"));
    EXPECT_FALSE(SE::IsChinese(u"\u4e2d\u6587"));
    const u16string* none = nullptr;
    EXPECT_TRUE(SE::IsNullOrEmpty(none));
    // U+3000, the ideographic space, counts as white space too.
    EXPECT_TRUE(SE::IsEmptyOrWhiteSpace(u" \t\u3000"));
    EXPECT_EQ(SE::IfEmptyOrWhiteSpace(u"  ", u"x"), u"x");

    // Surrounding spaces and a sign are accepted, group separators are not.
    EXPECT_TRUE(SE::IsInt(u" +12 "));
    EXPECT_FALSE(SE::IsInt(u"1,000"));
    EXPECT_TRUE(SE::IsDouble(u"1.5e3"));
    EXPECT_EQ(SE::AsLong(u"-9000000000"), -9000000000LL);
    // Text that is no number and a number too large for the type raise different errors: 40000 is
    // well formed but above the short maximum of 32767.
    EXPECT_THROW(SE::AsInt(u"x"), Engine::FormatError);
    EXPECT_THROW(SE::AsShort(u"40000"), Engine::OverflowError);

    EXPECT_TRUE(SE::ContainsAll(u"red green blue", {u"red", u"blue"}));
    EXPECT_FALSE(SE::ContainsAll(u"red green blue", {u"red", u"pink"}));
    // With nothing to look for, the condition holds trivially.
    EXPECT_TRUE(SE::ContainsAll(u"anything", {}));
    EXPECT_TRUE(SE::ContainsAny(u"red green", {u"pink", u"green"}));
    EXPECT_FALSE(SE::ContainsAny(u"red green", {u"pink"}));
    EXPECT_TRUE(SE::Contains(u"Hello", u"ELL", StringComparison::OrdinalIgnoreCase));
    EXPECT_FALSE(SE::Contains(u"Hello", u"ELL", StringComparison::Ordinal));
    EXPECT_TRUE(SE::Contains(u"Hello", u"ELL", StringComparison::InvariantCultureIgnoreCase));
    EXPECT_FALSE(SE::Contains(u"Hello", u"ELL", StringComparison::InvariantCulture));
    EXPECT_TRUE(SE::EqualsAny(u"STRASSE", StringComparison::OrdinalIgnoreCase, {u"x", u"strasse"}));
    EXPECT_TRUE(SE::In(u"b", {u"a", u"b"}));
    EXPECT_FALSE(SE::In(u"B", {u"a", u"b"}));
}

TEST(StringExtension, WordingAndCasing) {
    struct Case { u16string singular, plural; };
    // The ending alone decides: y becomes ies, while o, s and ch take es. In a phrase only the
    // last word changes.
    const Case plurals[] = {
        {u"box", u"boxs"}, {u"city", u"cities"}, {u"hero", u"heroes"}, {u"bus", u"buses"},
        {u"man of war", u"man of wars"}, {u"church", u"churches"}, {u"glass", u"glasses"},
    };
    for (const Case& c : plurals) EXPECT_EQ(SE::ToPlural(c.singular), c.plural);

    // Digits start a new word just as capitals do, hence the spaces on both sides of the 2.
    EXPECT_EQ(SE::SpaceOnUpper(u"HelloWorld2Go"), u"Hello World 2 Go");
    EXPECT_EQ(SE::ToUpperFirstLetter(u"abc"), u"Abc");
    EXPECT_EQ(SE::ToUpperFirstLetter(u"  "), u"");
    EXPECT_EQ(SE::ToTitleCase(u"hello wORLD"), u"Hello World");
    // The emoji's two surrogates must keep their order; reversing unit by unit would leave an
    // invalid pair.
    EXPECT_EQ(SE::Reverse(u"ab\U0001F600c"), u"c\U0001F600ba");
    EXPECT_EQ(SE::ReverseLine(u"one\ntwo\nthree"), u"three\ntwo\none");
    EXPECT_EQ(SE::Repeat(u"ab", 3), u"ababab");
    EXPECT_EQ(SE::Repeat(u"-", 3), u"---");
    EXPECT_EQ(SE::Repeat(u"ab", -1), u"");
}

TEST(StringExtension, BuildingAndReplacing) {
    EXPECT_EQ(SE::Join(u", ", std::vector<int>{1, 2, 3}), u"1, 2, 3");
    // A missing element adds no text but keeps its separators, so two bars stand side by side.
    EXPECT_EQ(SE::Join(u"|", std::vector<std::optional<bool>>{true, std::nullopt, false}), u"True||False");
    // Narrow strings are read as UTF-8: the bytes C3 A9 become one character.
    EXPECT_EQ(SE::Join(u"-", std::vector<std::string>{"\xC3\xA9", "b"}), u"\u00e9-b");
    EXPECT_EQ(SE::ConcatWith(u"a", {u"b", u"c"}), u"abc");
    EXPECT_EQ(SE::Format(u"{0}-{1:D2}", u"x", 5), u"x-05");

    EXPECT_EQ(SE::ReplaceAll(u"a-b_c", {u"-", u"_"}, u"+"), u"a+b+c");
    // The callback receives the old value being replaced, so each separator is doubled.
    EXPECT_EQ(SE::ReplaceAll(u"a-b_c", {u"-", u"_"}, [](const u16string& old) { return old + old; }), u"a--b__c");
    EXPECT_EQ(SE::ReplaceAll(u"a-b_c", {u"-", u"_"}, SE::Texts{u"1", u"2"}), u"a1b2c");
    try {
        // Old and new values are paired by position, so the lists must be equally long. The
        // mismatch is reported even though x contains none of the old values.
        SE::ReplaceAll(u"x", {u"a", u"b"}, SE::Texts{u"1"});
        ADD_FAILURE();
    } catch (const Engine::ArgumentOutOfRangeError& e) {
        EXPECT_STREQ(e.what(), "newValues sequence is shorter than oldValues sequence");
    }
    try {
        SE::ReplaceAll(u"x", {u"a"}, SE::Texts{u"1", u"2"});
        ADD_FAILURE();
    } catch (const Engine::ArgumentOutOfRangeError& e) {
        EXPECT_STREQ(e.what(), "newValues sequence is longer than oldValues sequence");
    }
    // An empty search string has no definite place to match, so it is refused.
    EXPECT_THROW(SE::ReplaceAll(u"x", {u""}, u"y"), Engine::ArgumentError);
}

TEST(StringExtension, RegularExpressions) {
    // $1 to $3 insert groups, $$ gives a single dollar sign, and $9 stays as written because the
    // pattern has no ninth group.
    EXPECT_EQ(SE::ReplaceWith(u"2024-03-31", u"(\\d+)-(\\d+)-(\\d+)", u"$3.$2.$1 $$ $9"), u"31.03.2024 $ $9");
    EXPECT_EQ(SE::ReplaceWith(u"ab", u"(?<x>a)", u"[${x}]"), u"[a]b");
    EXPECT_EQ(SE::SplitWith(u"a1b22c", u"\\d+"), (SE::Texts{u"a", u"b", u"c"}));
    // Text captured by a group in the separator pattern is included among the pieces.
    EXPECT_EQ(SE::SplitWith(u"a,b", u"(,)"), (SE::Texts{u"a", u",", u"b"}));
    // The comma and the space split separately, leaving an empty word between them. Such empty
    // entries also take up positions in the list.
    EXPECT_EQ(SE::GetWords(u"one, two"), (SE::Texts{u"one", u"", u"two"}));
    EXPECT_EQ(SE::GetWordByIndex(u"one two", 1), u"two");
    try {
        SE::GetWordByIndex(u"one two", 2);
        ADD_FAILURE();
    } catch (const Engine::IndexOutOfRangeError& e) {
        EXPECT_STREQ(e.what(), "The word number is out of range.");
    }
    EXPECT_EQ(SE::Match(u"id: 42, 7", u"\\d+"), u"42");
    EXPECT_EQ(SE::Match(u"none", u"\\d+"), u"");
    auto matches = SE::Matches(u"A1 b2", u"[a-z](\\d)", RegexOptions::IgnoreCase);
    ASSERT_EQ(matches.size(), 2u);
    // Ignoring case lets A1 match first, so b2 is the second match; it starts at offset 3.
    EXPECT_EQ(matches[1].Index, 3);
    EXPECT_EQ(matches[1].Groups[1], u"2");
    SE::Texts values;
    for (const u16string& v : SE::MatchValues(u"x1y22z333", u"\\d+")) values.push_back(v);
    EXPECT_EQ(values, (SE::Texts{u"1", u"22", u"333"}));
    EXPECT_TRUE(SE::IsMatch(u"\u00e9t\u00e9", u"^\\p{L}+$"));
    // A malformed pattern surfaces as an argument error when it is used.
    EXPECT_THROW(SE::IsMatch(u"x", u"(unclosed"), Engine::ArgumentError);
}

TEST(StringExtension, Guids) {
    const u16string d = u"0f8fad5b-d9cb-469f-a165-70867728950e";
    EXPECT_EQ(SE::ToGuid(d).ToString(), d);
    // Braces, capitals, surrounding spaces and missing dashes are all accepted on input, while
    // output uses the lowercase dashed form.
    EXPECT_EQ(SE::ToGuid(u" {0F8FAD5B-D9CB-469F-A165-70867728950E} "), SE::ToGuid(d));
    EXPECT_EQ(SE::ToGuid(u"0f8fad5bd9cb469fa16570867728950e"), SE::ToGuid(d));
    // One digit is missing from the last group. ToGuid throws on this, while ToGuidSafe turns bad
    // text into the empty GUID or the given fallback.
    EXPECT_THROW(SE::ToGuid(u"0f8fad5b-d9cb-469f-a165-70867728950"), Engine::FormatError);
    EXPECT_EQ(SE::ToGuidSafe(u"nope"), Guid::Empty());
    EXPECT_EQ(SE::ToGuidSafe(u"", SE::ToGuid(d)), SE::ToGuid(d));
}

TEST(CharExtension, ClassesAndCase) {
    namespace CE = Orlo::Extension::CharExtension;
    EXPECT_TRUE(CE::IsLetter(u'\u00e9'));
    // U+0663 is an Arabic-Indic digit, so the class goes by Unicode category and not by the range
    // 0 to 9.
    EXPECT_TRUE(CE::IsDigit(u'\u0663'));
    EXPECT_TRUE(CE::IsPunctuation(u'!'));
    EXPECT_TRUE(CE::IsSymbol(u'+'));
    EXPECT_TRUE(CE::IsSeparator(u' '));
    EXPECT_TRUE(CE::IsControl(u'\n'));
    EXPECT_TRUE(CE::IsHighSurrogate(u'\xD83D'));
    // Half of a surrogate pair is no letter by itself, so code points outside the basic plane
    // can't be classified one unit at a time.
    EXPECT_FALSE(CE::IsLetter(u'\xD83D'));
    EXPECT_EQ(CE::ToUpper(u'\u00e9'), u'\u00c9');
    EXPECT_EQ(CE::ToLower(u'A'), u'a');

    u16string builder = u"a\U0001F600b";
    // As with SE::Reverse, the pair in the middle has to come out in its original order.
    EXPECT_EQ(StringBuilderExtension::Reverse(builder), u"b\U0001F600a");
    EXPECT_TRUE(StringBuilderExtension::Clear(builder).empty());
}
