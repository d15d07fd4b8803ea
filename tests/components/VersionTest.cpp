/*
 * Tests a version number held as a list of 32-bit signed components, from parsing through
 * comparison, hashing and arithmetic. Missing trailing components compare as zero, so versions of
 * different length can be equal while still printing differently. Equality, ordering and the hash
 * all have to agree on that rule. Failed parsing and failed additions are told apart by error
 * type.
 */
#include "components/Version.h"

#include "engine/core/Error.h"

#include <gtest/gtest.h>

#include <compare>
#include <string>
#include <type_traits>
#include <unordered_set>

namespace {

TEST(Version, ParsesAndPrintsBack) {
    // Covers a lone component, a trailing zero that must survive printing, more than four
    // components, and both ends of the 32-bit range.
    for (const char* text : {"1", "1.2", "1.2.0", "0.0.0.0.7", "-3.2147483647.-2147483648"}) {
        Version v(text);
        EXPECT_EQ(v.ToString(), text);
    }
    EXPECT_EQ(Version("1.2.3").Length(), 3);
    // Components are kept as numbers, so leading zeros are lost in printing.
    EXPECT_EQ(Version("01.002").ToString(), "1.2");
}

TEST(Version, MalformedTextIsAFormatError) {
    // A minus sign counts only directly before a component's digits, so "-" and "1.2-3" both fail;
    // spaces, a plus sign and empty components are rejected as well.
    for (const char* text : {"", ".", "1..2", "1.2.", ".1", "1.a", "1. 2", " 1", "1.2 ", "+1", "-", "1.2-3", "0x10"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(Version{text}, Engine::FormatError);
    }
}

TEST(Version, OutOfRangeComponentIsAnOverflowError) {
    // One past the maximum, one below the minimum, and a number too big even for 64 bits, which
    // must not wrap round into range on the way.
    for (const char* text : {"2147483648", "1.-2147483649", "1.99999999999999999999"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(Version{text}, Engine::OverflowError);
    }
    // A malformed tail wins over a large number: the text is not a number at all.
    EXPECT_THROW(Version{"99999999999x"}, Engine::FormatError);
    try {
        Version v("1.2.99999999999");
        // Reached only when the constructor does not throw, so a missing exception cannot pass
        // silently.
        FAIL();
    } catch (const Engine::OverflowError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Version \"1.2.99999999999\": component 3 (\"99999999999\") is outside the 32-bit integer range");
    }
}

TEST(Version, ComparesComponentByComponent) {
    struct Case {
        const char* a;
        const char* b;
        int expected;
    };
    const Case cases[] = {
        {"1.2", "1.2.0", 0}, {"1.10", "1.9", 1},   {"2", "1.99.99", 1},     {"1.2", "1.2.1", -1},
        {"0", "0.0.0", 0},   {"-1", "0", -1},      {"1.2.3", "1.2.3", 0},   {"3.0.0.1", "3", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        Version a(c.a), b(c.b);
        EXPECT_EQ(a.CompareTo(b), c.expected);
        // Swapping the operands must flip the sign exactly, which holds CompareTo to the values
        // -1, 0 and 1.
        EXPECT_EQ(b.CompareTo(a), -c.expected);
        EXPECT_EQ(a == b, c.expected == 0);
        EXPECT_EQ(a != b, c.expected != 0);
        EXPECT_EQ(a < b, c.expected < 0);
        EXPECT_EQ(a > b, c.expected > 0);
        EXPECT_EQ(a <= b, c.expected <= 0);
        EXPECT_EQ(a >= b, c.expected >= 0);
        EXPECT_EQ(a.Equals(b), c.expected == 0);
        // Equal versions must hash alike or unordered containers would keep duplicates, so the
        // hash has to give "1.2" and "1.2.0" the same result.
        if (c.expected == 0) {
            EXPECT_EQ(std::hash<Version>{}(a), std::hash<Version>{}(b));
        }
    }
}

TEST(Version, OrderIsWeakAsEqualVersionsPrintDifferently) {
    const Version shortForm("1.2"), longForm("1.2.0");
    // The inner parentheses keep the comma between the template arguments from splitting the
    // macro's argument in two.
    EXPECT_TRUE((std::is_same_v<decltype(shortForm <=> longForm), std::weak_ordering>));
    EXPECT_EQ(shortForm <=> longForm, std::weak_ordering::equivalent);
    EXPECT_NE(shortForm.ToString(), longForm.ToString());  // equivalent, not the same value
    EXPECT_EQ(Version("1.9") <=> Version("1.10"), std::weak_ordering::less);
    EXPECT_EQ(Version("2") <=> Version("1.99.99"), std::weak_ordering::greater);
}

TEST(Version, AddChangesOneComponentWithoutCarrying) {
    Version last("1.2.3");
    last.AddLast(1);
    EXPECT_EQ(last.ToString(), "1.2.4");
    Version first("1.2.3");
    first.Add(0, 1);
    EXPECT_EQ(first.ToString(), "2.2.3");
    // A component may go negative: 2 - 5 = -3, and nothing is borrowed from the component on its
    // left.
    first.Add(1, -5);
    EXPECT_EQ(first.ToString(), "2.-3.3");
    Version nines("1.9");
    nines.AddLast(1);
    EXPECT_EQ(nines.ToString(), "1.10");
}

TEST(Version, AddRejectsBadIndexAndOverflowKeepingTheValue) {
    // With two components the valid indexes are 0 and 1, so 2 is the first one past the end. The
    // last component is already at the 32-bit maximum, so adding 1 must throw.
    Version v("1.2147483647");
    EXPECT_THROW(v.Add(2, 1), Engine::ArgumentOutOfRangeError);
    EXPECT_THROW(v.Add(-1, 1), Engine::ArgumentOutOfRangeError);
    EXPECT_THROW(v.AddLast(1), Engine::OverflowError);
    // Three failed calls have left the value untouched: the checks have to come before the write.
    EXPECT_EQ(v.ToString(), "1.2147483647");
}

TEST(Version, EqualVersionsShareOneHashSlot) {
    std::unordered_set<Version> set{Version("1.2"), Version("1.2.0"), Version("1.2.0.0")};
    EXPECT_EQ(set.size(), 1u);
}

}  // namespace
