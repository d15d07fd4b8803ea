/*
 * Pins down a decimal type that holds a 96-bit whole number with up to 28 decimal places, together
 * with its rounding, range and text helpers. Most cases go from text to Decimal and back to text,
 * since the printed form shows the scale that value comparison ignores. Malformed text and numbers
 * too large to hold raise different errors, and the string helpers for UTF-16 text keep that
 * distinction.
 */
#include "utility/extension/Decimal.h"
#include "utility/extension/DecimalExtension.h"
#include "utility/extension/StringExtension.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

using Orlo::Extension::Decimal;
namespace DecE = Orlo::Extension::DecimalExtension;
namespace SE = Orlo::Extension::StringExtension;

namespace {
Decimal D(const char* text) { return Decimal::Parse(text); }
}  // namespace

TEST(Decimal, ParsesAndPrintsKeepingTheScale) {
    struct Case {
        const char* text;
        const char* printed;
    };
    // Trailing zeros survive, but leading zeros, a plus sign and the minus sign of a zero do not.
    // In the rounding cases an exact half goes to the even neighbour, so ...789.5 becomes ...790
    // and ...788.5 stays at ...788, while anything past the half rounds up.
    const std::vector<Case> cases = {
        {"1.50", "1.50"},
        {" +2.5\t", "2.5"},
        {"-0", "0"},
        {"-0.00", "0.00"},
        {".5", "0.5"},
        {"5.", "5"},
        {"007", "7"},
        {"-12.034", "-12.034"},
        {"79228162514264337593543950335", "79228162514264337593543950335"},
        {"-79228162514264337593543950335", "-79228162514264337593543950335"},
        {"1.2345678901234567890123456789", "1.2345678901234567890123456789"},
        // Past 28 places or 96 bits the last kept digit is rounded half to even.
        {"0.00000000000000000000000000005", "0.0000000000000000000000000000"},
        {"0.00000000000000000000000000015", "0.0000000000000000000000000002"},
        {"0.000000000000000000000000000051", "0.0000000000000000000000000001"},
        {"12345678901234567890123456789.5", "12345678901234567890123456790"},
        {"12345678901234567890123456788.5", "12345678901234567890123456788"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(D(c.text).ToString(), c.printed);
    }
    // The magnitude of INT64_MIN does not fit in a signed 64-bit integer, so negating the value as
    // an int64 would overflow.
    EXPECT_EQ(Decimal(INT64_MIN).ToString(), "-9223372036854775808");
    EXPECT_EQ(Decimal(42).ToString(), "42");
}

TEST(Decimal, RejectsTextThatIsNoDecimal) {
    // Exponents, thousands separators and hexadecimal are all refused, and so is a space between
    // digits, though spaces around a number are accepted.
    for (const char* text : {"", " ", "+", "-", ".", "--1", "1.2.3", "1e5", "1,000", "Infinity", "NaN", "0x10", "1 2"}) {
        SCOPED_TRACE(text);
        Decimal d;
        EXPECT_FALSE(Decimal::TryParse(text, d));
        EXPECT_THROW(D(text), Engine::FormatError);
    }
    // This is 2^96, one above the largest value. The text is well formed, hence an overflow rather
    // than a format error.
    EXPECT_THROW(D("79228162514264337593543950336"), Engine::OverflowError);
    EXPECT_THROW(Decimal::Parse("-1" + std::string(400, '0')), Engine::OverflowError);
    try {
        D("abc");
        // Reached when parsing did not throw; without it a missing exception would go unnoticed.
        FAIL();
    } catch (const Engine::FormatError& e) {
        EXPECT_STREQ(e.what(), "\"abc\" is not a valid decimal");
    }
}

TEST(Decimal, ComparesByValue) {
    EXPECT_EQ(D("1.5"), D("1.50"));
    EXPECT_EQ(D("0"), D("-0.000"));
    EXPECT_LT(D("-1"), D("0.5"));
    EXPECT_LT(D("-2"), D("-1.5"));
    EXPECT_LT(D("0.1"), D("0.1000000000000000000000000001"));
    // Both sides have the same digits and differ in scale. Bringing the left one to one decimal
    // place would multiply it by ten, past 96 bits, so the comparison needs wider arithmetic.
    EXPECT_GT(D("79228162514264337593543950335"), D("7922816251426433759354395033.5"));
    EXPECT_GT(D("2"), D("1.9999999999999999999999999999"));
}

TEST(DecimalExtension, RoundsHalfToEvenAndKeepsRanges) {
    struct Case {
        const char* value;
        int decimals;
        const char* rounded;
    };
    // Rounding shortens but never pads: 1.5 at two places stays 1.5, while 1.000 becomes 1.00.
    // 2.345 is an exact half and goes to the even 2.34; the extra digit in 2.3451 tips it to 2.35.
    const std::vector<Case> cases = {
        {"0.125", 2, "0.12"}, {"0.375", 2, "0.38"},  {"2.345", 2, "2.34"},  {"2.3451", 2, "2.35"},
        {"-2.5", 0, "-2"},    {"-3.5", 0, "-4"},     {"1.5", 2, "1.5"},     {"1.000", 2, "1.00"},
        {"-0.001", 2, "0.00"}, {"9.995", 2, "10.00"}, {"0.0000000000000000000000000005", 27, "0.000000000000000000000000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(DecE::RoundDecimalPoints(D(c.value), c.decimals).ToString(), c.rounded);
    }
    EXPECT_EQ(DecE::RoundToTwoDecimalPoints(D("0.125")).ToString(), "0.12");
    EXPECT_THROW(DecE::RoundDecimalPoints(D("1"), 29), Engine::ArgumentOutOfRangeError);
    EXPECT_THROW(DecE::RoundDecimalPoints(D("1"), -1), Engine::ArgumentOutOfRangeError);

    EXPECT_EQ(DecE::Abs(D("-3.20")).ToString(), "3.20");
    std::vector<Decimal> values = {D("-1.5"), D("2"), D("-0.25")};
    std::vector<std::string> absolute;
    for (const Decimal& v : DecE::Abs(values)) absolute.push_back(v.ToString());
    EXPECT_EQ(absolute, (std::vector<std::string>{"1.5", "2", "0.25"}));

    // Both bounds are inclusive and compared by value, so the scale of 2.00 does not matter.
    EXPECT_TRUE(DecE::IsInRange(D("1.0"), D("1"), D("2")));
    EXPECT_TRUE(DecE::IsInRange(D("2.00"), D("1"), D("2")));
    EXPECT_FALSE(DecE::IsInRange(D("2.0000000000000000000000000001"), D("1"), D("2")));
    // The last argument is the fallback, returned because 3 lies outside 1 to 2.
    EXPECT_EQ(DecE::InRange(D("3"), D("1"), D("2"), D("0.5")).ToString(), "0.5");
}

TEST(StringExtension, DecimalTestsAndConversions) {
    EXPECT_TRUE(SE::IsDecimal(u" 12.50 "));
    EXPECT_TRUE(SE::IsDecimal(u"-.5"));
    EXPECT_FALSE(SE::IsDecimal(u"1e3"));
    EXPECT_FALSE(SE::IsDecimal(u""));
    EXPECT_FALSE(SE::IsDecimal(u"\uFF11"));  // full-width digit: invariant digits only
    EXPECT_EQ(SE::AsDecimal(u"+12.50").ToString(), "12.50");
    EXPECT_THROW(SE::AsDecimal(u"12..5"), Engine::FormatError);
    EXPECT_THROW(SE::AsDecimal(u"100000000000000000000000000000"), Engine::OverflowError);
}
