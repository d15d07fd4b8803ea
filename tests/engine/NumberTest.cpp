/*
 * Checks conversion between text and numbers in both directions: TryParse answers with a bool,
 * Parse throws, and ToString gives text that Parse reads back to the same value. The tables go
 * through ExpectParses and cover the limits of each type. The accepted grammar is strict:
 * surrounding white space and one sign are fine, while group separators, hex and trailing letters
 * are refused.
 */
#include "engine/core/Number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Engine;

namespace {

// One table row. Where ok is false the value is not compared and is just filler.
template <typename T>
struct Case {
    const char* text;
    bool ok;
    T value;
};

template <typename T>
void ExpectParses(std::initializer_list<Case<T>> cases) {
    for (const Case<T>& c : cases) {
        T value{};
        EXPECT_EQ(Number::TryParse(c.text, value), c.ok) << '"' << c.text << '"';
        if (c.ok) {
            EXPECT_EQ(value, c.value) << '"' << c.text << '"';
        }
    }
}

}  // namespace

TEST(Number, SignedIntegers) {
    // The last value inside each limit parses and the next one outside fails instead of wrapping.
    // Leading zeros do not mean octal, and a second sign is an error.
    ExpectParses<int32_t>({
        {"0", true, 0},
        {"42", true, 42},
        {"  -17\t\r\n", true, -17},
        {"+5", true, 5},
        {"007", true, 7},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, std::numeric_limits<int32_t>::min()},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"99999999999999999999999", false, 0},
        {"", false, 0},
        {"   ", false, 0},
        {"-", false, 0},
        {"+-1", false, 0},
        {"1,000", false, 0},
        {"1 000", false, 0},
        {"1.0", false, 0},
        {"0x10", false, 0},
        {"12a", false, 0},
    });
    // Narrow types are held to their own range: "128" fits an int but not an int8_t.
    ExpectParses<int8_t>({{"-128", true, -128}, {"127", true, 127}, {"128", false, 0}, {"-129", false, 0}});
    ExpectParses<int16_t>({{"-32768", true, -32768}, {"32768", false, 0}});
    ExpectParses<int64_t>({
        {"-9223372036854775808", true, std::numeric_limits<int64_t>::min()},
        {"9223372036854775807", true, std::numeric_limits<int64_t>::max()},
        {"9223372036854775808", false, 0},
    });
}

TEST(Number, UnsignedIntegers) {
    // A minus is accepted for an unsigned type as long as the value is zero, so "-0" and "-00"
    // pass and "-1" fails.
    ExpectParses<uint8_t>({{"255", true, 255}, {"256", false, 0}, {"-0", true, 0}, {"-00", true, 0}, {"-1", false, 0}});
    ExpectParses<uint16_t>({{"65535", true, 65535}, {"65536", false, 0}});
    ExpectParses<uint32_t>({{" +4294967295 ", true, 4294967295u}, {"4294967296", false, 0}});
    ExpectParses<uint64_t>({
        {"18446744073709551615", true, std::numeric_limits<uint64_t>::max()},
        {"18446744073709551616", false, 0},
    });
}

TEST(Number, Floats) {
    // Underflow and overflow differ: "1e-400" is too small for a double and succeeds as 0, but
    // "1e400" fails rather than give infinity. Digits are needed on at least one side of the point
    // and after an e, so ".5" and "5." pass while "." and "1e+" do not.
    ExpectParses<double>({
        {"1.5", true, 1.5},
        {" -0.25 ", true, -0.25},
        {"+3", true, 3.0},
        {".5", true, 0.5},
        {"5.", true, 5.0},
        {"1e3", true, 1000.0},
        {"1.5E-2", true, 0.015},
        {"2e+2", true, 200.0},
        {"0.1", true, 0.1},
        {"1e-400", true, 0.0},
        {"1e400", false, 0},
        {"-1e400", false, 0},
        {"1,5", false, 0},
        {"1,000.5", false, 0},
        {".", false, 0},
        {"e5", false, 0},
        {"1e", false, 0},
        {"1e+", false, 0},
        {"1.5f", false, 0},
        {"0x1p3", false, 0},
        {"inf", false, 0},
        {"--1", false, 0},
        {"1 2", false, 0},
    });
    // Range and rounding are those of float: "3.5e38" would fit a double but is above the float
    // maximum, and 16777217, the first whole number a float cannot hold, becomes 16777216.
    ExpectParses<float>({
        {"0.1", true, 0.1f},
        {"3.4028235e38", true, std::numeric_limits<float>::max()},
        {"3.5e38", false, 0},
        {"1e-50", true, 0.0f},
        {"16777217", true, 16777216.0f},
    });
}

TEST(Number, InfinityAndNaNInAnyCase) {
    double d = 0;
    ASSERT_TRUE(Number::TryParse(" Infinity ", d));
    EXPECT_EQ(d, std::numeric_limits<double>::infinity());
    ASSERT_TRUE(Number::TryParse("-INFINITY", d));
    EXPECT_EQ(d, -std::numeric_limits<double>::infinity());
    ASSERT_TRUE(Number::TryParse("nan", d));
    // NaN is unequal to itself, so it needs isnan and cannot be a row in the tables.
    EXPECT_TRUE(std::isnan(d));
    float f = 0;
    ASSERT_TRUE(Number::TryParse("+infinity", f));
    EXPECT_EQ(f, std::numeric_limits<float>::infinity());
    ASSERT_TRUE(Number::TryParse("NaN", f));
    EXPECT_TRUE(std::isnan(f));
    EXPECT_FALSE(Number::TryParse("Infinityx", f));
    int32_t i = 0;
    EXPECT_FALSE(Number::TryParse("NaN", i));
}

TEST(Number, FailedTryParseLeavesTheOutputAlone) {
    int32_t i = 9;
    EXPECT_FALSE(Number::TryParse("x", i));
    EXPECT_FALSE(Number::TryParse("3000000000", i));
    // One call failed on syntax and one on range, and neither touched the 9.
    EXPECT_EQ(i, 9);
}

TEST(Number, ParseThrowsFormatOrOverflowNamingTheText) {
    EXPECT_EQ(Number::Parse<int32_t>(" 12 "), 12);
    EXPECT_EQ(Number::Parse<double>("2.5"), 2.5);
    try {
        Number::Parse<int32_t>("12x");
        ADD_FAILURE();
    } catch (const FormatError& e) {
        EXPECT_NE(std::string(e.what()).find("\"12x\""), std::string::npos) << e.what();
    }
    try {
        // Well-formed digits outside the range count as overflow, even a minus on an unsigned
        // type, so callers can tell a number that does not fit from text that is no number.
        Number::Parse<uint8_t>("-1");
        ADD_FAILURE();
    } catch (const OverflowError& e) {
        EXPECT_NE(std::string(e.what()).find("\"-1\""), std::string::npos) << e.what();
    }
    EXPECT_THROW(Number::Parse<float>("1e39"), OverflowError);
    EXPECT_THROW(Number::Parse<double>(""), FormatError);
    EXPECT_THROW(Number::Parse<int64_t>("9223372036854775808"), OverflowError);
}

TEST(Number, ToStringRoundTripsThroughParse) {
    EXPECT_EQ(Number::ToString(int8_t{-5}), "-5");
    EXPECT_EQ(Number::ToString(uint64_t{18446744073709551615u}), "18446744073709551615");
    EXPECT_EQ(Number::ToString(0.1f), "0.1");
    EXPECT_EQ(Number::ToString(1e20f), "1E+20");
    EXPECT_EQ(Number::ToString(-std::numeric_limits<double>::infinity()), "-Infinity");
    // 5e-324 is the smallest positive double and 1/3 needs sixteen digits, so a short fixed
    // precision would not survive the exact comparison.
    for (const double d : {0.1, 1.0 / 3.0, 1e-300, 123456789.125, -2.5e15, 5e-324}) {
        EXPECT_EQ(Number::Parse<double>(Number::ToString(d)), d) << Number::ToString(d);
    }
    // 1e-45f and 3.4028235e38f are the smallest and largest positive floats, so both ends of the
    // range must come back exactly.
    for (const float f : {0.1f, 1.0f / 3.0f, 3.4028235e38f, 1e-45f, 16777216.0f}) {
        EXPECT_EQ(Number::Parse<float>(Number::ToString(f)), f) << Number::ToString(f);
    }
}
