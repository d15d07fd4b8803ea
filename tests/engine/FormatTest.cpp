/*
 * Pins down how values turn into text, first through composite strings with numbered items, then
 * value by value through a spec, and last through the errors that bad input raises. The value
 * tables go through ExpectValues, which calls FormatValue directly, so their rows skip the parsing
 * of braces and alignment. The expected texts fix one notation: comma for groups, point for
 * decimals and the generic currency sign.
 */
#include "engine/core/Format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

using namespace Engine;

namespace {

// One table row. The argument keeps its C++ type, which matters because the result depends on it,
// as with int8_t and int both holding -1.
struct ValueCase {
    FormatArg value;
    const char* spec;
    const char* expected;
};

void ExpectValues(std::initializer_list<ValueCase> cases) {
    for (const ValueCase& c : cases) {
        // Rows carry no name, so a failing one is identified by the spec printed here.
        EXPECT_EQ(FormatValue(c.value, c.spec), c.expected) << "spec \"" << c.spec << "\"";
    }
}

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

}  // namespace

TEST(Format, CompositeItemsIndexAlignmentAndEscapes) {
    EXPECT_EQ(Format("{0}", 5), "5");
    EXPECT_EQ(Format("{0}_{1}", "a", 3), "a_3");
    EXPECT_EQ(Format("{1}{0}{1}", std::string("a"), std::string_view("b")), "bab");
    EXPECT_EQ(Format("Level {0:D2}", 7), "Level 07");
    EXPECT_EQ(Format("[{0,5}]", 42), "[   42]");
    EXPECT_EQ(Format("[{0,-5}]", 42), "[42   ]");
    // Spaces around the alignment are accepted, though one before the index is an error. 1.25
    // becomes "1.3" under F1, and one space on the right fills the four columns.
    EXPECT_EQ(Format("[{0 , -4 :F1}]", 1.25), "[1.3 ]");
    EXPECT_EQ(Format("{{{0}}} {{}}", 1), "{1} {}");
    EXPECT_EQ(Format("no items"), "no items");
    EXPECT_EQ(Format("[{0}][{1}]", nullptr, static_cast<const char*>(nullptr)), "[][]");
    EXPECT_EQ(Format("{0} {1}", true, false), "True False");
    EXPECT_EQ(Format("{0}{1}", 'x', u'\u00e9'), "x\u00e9");
    // Alignment counts UTF-16 units, not bytes.
    EXPECT_EQ(Format("[{0,3}]", "\u00e9"), "[  \u00e9]");
    // This character is a surrogate pair, two units, so a width of 3 adds one space; counting code
    // points would add two and counting UTF-8 bytes none.
    EXPECT_EQ(Format("[{0,3}]", "\U0001F600"), "[ \U0001F600]");
    // Texts and flags ignore a spec.
    EXPECT_EQ(Format("{0:X2}{1:F2}", "ab", true), "abTrue");

    const FormatArg args[] = {1.5f, 2};
    EXPECT_EQ(Format("{0}/{1}", std::span<const FormatArg>(args)), "1.5/2");
    const std::vector<FormatArg> list = {"a", 2.5};
    EXPECT_EQ(Format("{0}={1}", list), "a=2.5");
}

TEST(Format, DefaultTextOfEveryKind) {
    // Without a spec a number prints the fewest digits that read back as the same value, so 0.1f
    // stays "0.1" while 0.1 + 0.2 needs seventeen. Size alone does not decide on an exponent: 1e7f
    // gets one, the larger 16777216.0f with its eight digits does not. Negative zero loses its
    // sign, and infinities and NaN print their names even under F2 or "#,0".
    ExpectValues({
        {int8_t{-128}, "", "-128"},
        {uint8_t{255}, "", "255"},
        {std::numeric_limits<int64_t>::min(), "", "-9223372036854775808"},
        {std::numeric_limits<uint64_t>::max(), "", "18446744073709551615"},
        {0.1f, "", "0.1"},
        {1.5f, "", "1.5"},
        {1e20f, "", "1E+20"},
        {1e7f, "", "1E+07"},
        {16777216.0f, "", "16777216"},
        {std::numeric_limits<float>::max(), "", "3.4028235E+38"},
        {0.1, "", "0.1"},
        {0.1 + 0.2, "", "0.30000000000000004"},
        {1e14, "", "100000000000000"},
        {1e15, "", "1E+15"},
        {0.0001, "", "0.0001"},
        {0.00001, "", "1E-05"},
        {-1.0 / 3.0, "", "-0.3333333333333333"},
        {std::numeric_limits<double>::max(), "", "1.7976931348623157E+308"},
        {-0.0, "", "0"},
        {-0.0f, "R", "0"},
        {kInf, "", "Infinity"},
        {-kInf, "F2", "-Infinity"},
        {kNaN, "#,0", "NaN"},
        {std::numeric_limits<float>::quiet_NaN(), "G", "NaN"},
        {-std::numeric_limits<float>::infinity(), "", "-Infinity"},
    });
}

TEST(Format, IntegerStandardSpecs) {
    // Hex shows the two's complement bits at the width of the argument's type, so -1 is "FF" as
    // int8_t and "FFFFFFFF" as int. D counts digits without the sign: -5 under D3 is "-005". A
    // negative currency amount goes in parentheses instead of taking a minus.
    ExpectValues({
        {-5, "D", "-5"},
        {5, "D2", "05"},
        {-5, "D3", "-005"},
        {123, "d2", "123"},
        {255, "X2", "FF"},
        {255, "x8", "000000ff"},
        {-1, "X", "FFFFFFFF"},
        {int8_t{-1}, "X", "FF"},
        {int16_t{-2}, "X4", "FFFE"},
        {int64_t{-1}, "x", "ffffffffffffffff"},
        {uint32_t{0xDEADBEEF}, "X", "DEADBEEF"},
        {1234, "N", "1,234.00"},
        {-1234567, "N0", "-1,234,567"},
        {1234, "F1", "1234.0"},
        {1, "P0", "100 %"},
        {12345, "E2", "1.23E+004"},
        {12345, "G3", "1.23E+04"},
        {12345, "g3", "1.23e+04"},
        {12345, "G", "12345"},
        {-5, "C0", "(\u00a45)"},
        {1234, "C", "\u00a41,234.00"},
    });
}

TEST(Format, FloatStandardSpecsRoundHalfAwayFromZeroOnFifteenDigits) {
    // 0.1 under F20 is padded with zeros instead of showing further binary digits. A carry may add
    // a digit, as 9.995 becomes "10.00", and -0.001 under F2 drops its minus because nothing but
    // zeros is left. G17 asks for more than fifteen digits and so brings back the tail of 0.1 +
    // 0.2 that G15 rounds away.
    ExpectValues({
        {3.14159, "F2", "3.14"},
        {2.5, "F0", "3"},
        {-2.5, "F0", "-3"},
        {0.125, "F2", "0.13"},
        // 2.675 is 2.67499999999999982... in binary; its 15 digits are 2.67500000000000.
        {2.675, "F2", "2.68"},
        {1.005, "F2", "1.01"},
        {2.675f, "F2", "2.68"},
        {0.1f, "F10", "0.1000000000"},
        {0.1, "F20", "0.10000000000000000000"},
        {1e21, "F0", "1000000000000000000000"},
        {0.0005, "F3", "0.001"},
        {-0.001, "F2", "0.00"},
        {9.995, "F2", "10.00"},
        {1234567.891, "N2", "1,234,567.89"},
        {-1234.5, "N0", "-1,235"},
        {999.5, "N0", "1,000"},
        {0.256, "P0", "26 %"},
        {0.5, "P", "50.00 %"},
        {-0.1234, "P1", "-12.3 %"},
        {1234.5678, "E3", "1.235E+003"},
        {0.0, "E3", "0.000E+000"},
        {-0.00012, "e2", "-1.20e-004"},
        {1234.5678, "E", "1.234568E+003"},
        {1234.5678, "G3", "1.23E+03"},
        {1234.5678, "G5", "1234.6"},
        {0.1 + 0.2, "G17", "0.30000000000000004"},
        {0.1 + 0.2, "G15", "0.3"},
        {1.0 / 3.0, "R", "0.3333333333333333"},
        {1234.567, "C", "\u00a41,234.57"},
    });
}

TEST(Format, CustomNumericFormats) {
    // The section is chosen after rounding: -0.01 under "0.0;(0.0);zero" rounds to nothing and
    // prints "zero". An empty negative section falls back to the first one with a minus. Each
    // comma directly behind the last digit place divides by 1000, so 1234567 under "#,##0,K"
    // becomes 1234.567 and prints "1,235K", whereas a comma between digit places groups.
    ExpectValues({
        {1234.5678, "#,0.00", "1,234.57"},
        {1234567, "#,0", "1,234,567"},
        {45.6, "#,0.0", "45.6"},
        {0.0, "#,0.00", "0.00"},
        {0.5, "#,0", "1"},
        {-1234.5, "#,0", "-1,235"},
        {-0.004, "#,0.00", "0.00"},
        {1234567890123.0, "#,0", "1,234,567,890,123"},
        {1.5, "0.##", "1.5"},
        {2, "0.##", "2"},
        {1.006, "0.##", "1.01"},
        {0.001, "0.##", "0"},
        {5.25, "00.0", "05.3"},
        {5, "000", "005"},
        {-5, "000", "-005"},
        {0, "#", ""},
        {0, "#,#", ""},
        {7, "abc", "abc"},
        // Sections: positive; negative; zero. A negative section prints no minus of its own.
        {1.5, "0.0;(0.0);zero", "1.5"},
        {-1.5, "0.0;(0.0);zero", "(1.5)"},
        {0.0, "0.0;(0.0);zero", "zero"},
        {-0.01, "0.0;(0.0);zero", "zero"},
        {-5, "0;", "-5"},
        {0, "0;(0)", "0"},
        // Scaling by percent, per mille and trailing commas.
        {0.256, "0%", "26%"},
        {0.1234, "0.0%", "12.3%"},
        {0.0125, "0\u2030", "13\u2030"},
        {1234567, "0,,", "1"},
        {1234567, "#,##0,K", "1,235K"},
        // Literals.
        {3, "0 'pcs'", "3 pcs"},
        {5, "\"#\"0", "#5"},
        {5, "\\#0", "#5"},
        {5, "0\\%", "5%"},
        {5, "'unclosed", "unclosed"},
        // Exponents.
        {12345, "0.00E+00", "1.23E+04"},
        {0.00012, "0.0e0", "1.2e-4"},
        {0, "0E+0", "0E+0"},
        {1.5f, "0.00", "1.50"},
    });
}

TEST(Format, BadFormatTextThrowsNamingTextAndPosition) {
    struct Case {
        const char* format;
        const char* position;
    };
    // Format gets a single argument, so "{1}" is out of range. A syntax error points at the
    // character that broke the item, such as 3 in "{0,}", while an index without an argument or an
    // unknown spec is reported at the item's opening brace, as 3 in "ok {0:Q}".
    const Case cases[] = {
        {"{0", "position 0"},         {"ab}", "position 2"},      {"{0}}", "position 3"},
        {"x{", "position 2"},         {"{a}", "position 1"},      {"{ 0}", "position 1"},
        {"{1}", "position 0"},        {"{0,}", "position 3"},     {"{0,-}", "position 4"},
        {"{0,x}", "position 3"},      {"{0 x}", "position 3"},    {"{0:{}", "position 3"},
        {"{1000000}", "position 1"},  {"{0,1000000}", "position 3"}, {"ok {0:Q}", "position 3"},
        {"{0:F100}", "position 0"},
    };
    for (const Case& c : cases) {
        try {
            Format(c.format, 1);
            ADD_FAILURE() << "no error for " << c.format;
        } catch (const FormatError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(std::string("\"") + c.format + "\""), std::string::npos) << message;
            EXPECT_NE(message.find(c.position), std::string::npos) << message;
        }
    }
}

TEST(Format, SpecsThatDoNotFitTheValueThrow) {
    EXPECT_THROW(FormatValue(1.5, "D"), FormatError);
    EXPECT_THROW(FormatValue(1.5f, "X2"), FormatError);
    // NaN prints its name under a spec that fits a double, but D is for integers and still fails.
    EXPECT_THROW(FormatValue(kNaN, "D"), FormatError);
    EXPECT_THROW(FormatValue(3, "Q"), FormatError);
    EXPECT_THROW(FormatValue(3, "F100"), FormatError);
    // 2.0 is whole, yet its type is double, so D2 is refused.
    EXPECT_THROW(Format("{0:D2}", 2.0), FormatError);
    EXPECT_NO_THROW(FormatValue("text", "D"));
}
