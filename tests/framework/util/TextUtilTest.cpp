/*
 * Checks the short display form of numbers and the percent form of rates. Short numbers come in
 * two kinds: doubles, including infinity and NaN, and decimal strings of any length. Both are
 * shown with about three digits and a suffix for the power of 1000.
 */
#include "framework/util/TextUtil.h"

#include "engine/core/Error.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

using Vesk::Util::TextUtil;

namespace {

struct ShortCase {
    double value;
    bool sign;
    const char* expected;
};

struct BigCase {
    std::string value;
    bool sign;
    const char* expected;
};

// Appends zeros to lead, so PowerOfTen(20, "15") is 15 * 10^20, or 1.5 * 10^21.
std::string PowerOfTen(int exponent, const char* lead = "1") { return lead + std::string(exponent, '0'); }

constexpr double kInf = std::numeric_limits<double>::infinity();

}  // namespace

TEST(TextUtil, ShortStringOfDoubles) {
    // A unit is left only above 1000, so exactly 1e6 reads 1,000K. Letter pairs begin with Aa at
    // 1000^6; 2.5e96 is 2.5 * 1000^32, 26 pairs further on, hence Ba. Without the sign flag the
    // magnitude alone is shown.
    const ShortCase cases[] = {
        {999, false, "999"},
        {1000, false, "1,000"},
        {1500, false, "1.50K"},
        {1234567, false, "1.23M"},
        {45600, false, "45.6K"},
        {1e6, false, "1,000K"},
        {5, false, "5.00"},
        {0, false, "0.00"},
        {1e15, false, "1,000G"},
        {1.5e15, false, "1.50T"},
        {2e18, false, "2.00Aa"},
        {1.5e21, false, "1.50Ab"},
        {2.5e96, false, "2.50Ba"},
        {-1500, true, "-1.50K"},
        {-1500, false, "1.50K"},
        {1500, true, "+1.50K"},
        {0, true, "+0.00"},
        {std::numeric_limits<double>::max(), false, "180Ds"},
        // Infinity used to divide forever; NaN has no sign either way.
        {kInf, false, "Infinity"},
        {kInf, true, "+Infinity"},
        {-kInf, true, "-Infinity"},
        {-kInf, false, "Infinity"},
        {std::numeric_limits<double>::quiet_NaN(), true, "NaN"},
    };
    for (const ShortCase& c : cases) {
        EXPECT_EQ(TextUtil::ToShortString(c.value, c.sign), c.expected) << c.value << " sign " << c.sign;
    }
}

TEST(TextUtil, ShortStringOfWholeNumbersOfAnySize) {
    // Zz is the last pair, at power 6 + 26 * 26 - 1 = 681 of 1000, so 682 needs three letters,
    // AAa. Such values are far beyond a double. Leading zeros are dropped, and -0 counts as
    // positive.
    const BigCase cases[] = {
        {"999", false, "999"},
        {"1000", false, "1,000"},
        {"1500", false, "1.50K"},
        {"1234567", false, "1.23M"},
        {"45600", false, "45.6K"},
        {"1000001", false, "1,000K"},
        {"0001500", false, "1.50K"},
        {"7", false, "7.00"},
        {PowerOfTen(18, "2"), false, "2.00Aa"},
        {PowerOfTen(21), false, "1,000Aa"},
        {PowerOfTen(20, "15"), false, "1.50Ab"},
        {PowerOfTen(95, "25"), false, "2.50Ba"},
        {PowerOfTen(3 * 681, "2"), false, "2.00Zz"},
        {PowerOfTen(3 * 682, "2"), false, "2.00AAa"},
        {"-1500", true, "-1.50K"},
        {"-1500", false, "1.50K"},
        {"+1500", true, "+1.50K"},
        {"-0", true, "+0.00"},
    };
    for (const BigCase& c : cases) {
        EXPECT_EQ(TextUtil::ToShortString(std::string_view(c.value), c.sign), c.expected) << c.value;
    }
    // One optional sign and then digits only: grouping commas, blanks and decimal points are
    // refused.
    for (const char* bad : {"", "-", "+", "12a", "1.5", " 12", "1,000"}) {
        EXPECT_THROW(TextUtil::ToShortString(std::string_view(bad)), Engine::ArgumentError) << bad;
    }
}

TEST(TextUtil, RateToStringRoundsToWholePercentsWithGrouping) {
    // Rounding works on the percent value, so 12.5 gives 13, and -0.4 becomes zero and loses its
    // minus.
    EXPECT_EQ(TextUtil::RateToString(0.256), "26%");
    EXPECT_EQ(TextUtil::RateToString(0), "0%");
    EXPECT_EQ(TextUtil::RateToString(0.125), "13%");
    // 1234.4999999999998 in binary, 1234.5 to fifteen digits.
    EXPECT_EQ(TextUtil::RateToString(12.345), "1,235%");
    EXPECT_EQ(TextUtil::RateToString(-0.5), "-50%");
    EXPECT_EQ(TextUtil::RateToString(-0.004), "0%");
    EXPECT_EQ(TextUtil::RateToString(std::numeric_limits<double>::quiet_NaN()), "NaN%");
}
