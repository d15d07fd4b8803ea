#include "utility/extension/ComparerUtil.h"
#include "utility/extension/ComparisonUtil.h"
#include "utility/extension/IComparableExtension.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <optional>
#include <string>
#include <vector>

using namespace Orlo::Extension;
namespace IC = Orlo::Extension::IComparableExtension;

namespace {
struct Person {
    int Age;
    std::string Name;
    bool operator==(const Person&) const = default;
};

std::vector<Person> SortedBy(const Comparison<Person>& comparison) {
    std::vector<Person> people{{30, "b"}, {20, "z"}, {30, "a"}};
    std::sort(people.begin(), people.end(), [&](const Person& a, const Person& b) { return comparison(a, b) < 0; });
    return people;
}

const std::vector<KeyGetter<Person>> kAgeThenName{[](const Person& p) { return p.Age; },
                                                   [](const Person& p) { return p.Name; }};
}  // namespace

TEST(ComparisonUtil, PlainTypedAndCustomKeysOrderAsDocumented) {
    const std::vector<Person> asc{{20, "z"}, {30, "a"}, {30, "b"}};
    const std::vector<Person> desc{{30, "b"}, {30, "a"}, {20, "z"}};
    const std::vector<Person> custom{{20, "z"}, {30, "b"}, {30, "a"}};

    EXPECT_EQ(SortedBy(ComparisonUtil::GetAscComparison<Person>(kAgeThenName)), asc);
    EXPECT_EQ(SortedBy(ComparisonUtil::GetDescComparison<Person>(kAgeThenName)), desc);
    EXPECT_EQ(SortedBy(ComparisonUtil::GetCustomComparison<Person>(
                  {[](const Person& p) { return std::pair<Comparable, bool>(p.Age, true); },
                   [](const Person& p) { return std::pair<Comparable, bool>(p.Name, false); }})),
              custom);

    std::vector<TypedKeyGetter<Person, int>> byAge{[](const Person& p) { return p.Age; }};
    auto typed = ComparisonUtil::GetDescComparison<Person, int>(byAge);
    EXPECT_GT(typed({20, "x"}, {30, "x"}), 0);
    EXPECT_EQ(typed({30, "x"}, {30, "y"}), 0);
}

TEST(ComparisonUtil, EmptyKeyListsAndMixedKeyTypesAreRejected) {
    EXPECT_THROW(ComparisonUtil::GetAscComparison<Person>({}), Engine::ArgumentError);
    EXPECT_THROW(ComparisonUtil::GetCustomComparison<Person>({}), Engine::ArgumentError);
    EXPECT_THROW(ComparisonUtil::GetDescComparison<Person>({KeyGetter<Person>()}), Engine::ArgumentNullError);

    auto mixed = ComparisonUtil::GetAscComparison<std::any>({[](const std::any& a) {
        return a.type() == typeid(int) ? Comparable(std::any_cast<int>(a)) : Comparable("x");
    }});
    EXPECT_THROW(mixed(std::any(1), std::any(std::string("s"))), Engine::ArgumentError);
}

TEST(ComparisonUtil, CustomDirectionIsFixedOnceSoTheOrderIsConsistent) {
    // The flag differs per element: odd values ask for ascending, even for descending.
    auto comparison = ComparisonUtil::GetCustomComparison<int, int>(
        {[](const int& v) { return std::pair<int, bool>(v, v % 2 != 0); }});
    const int values[] = {1, 2, 3, 4, 5, 6};
    for (int a : values) {
        for (int b : values) EXPECT_EQ(comparison(a, b), -comparison(b, a)) << a << " vs " << b;
    }
    std::vector<int> list{4, 1, 6, 3, 5, 2, 8, 7};
    std::sort(list.begin(), list.end(), [&](int a, int b) { return comparison(a, b) < 0; });
    EXPECT_TRUE(std::is_sorted(list.begin(), list.end(), [&](int a, int b) { return comparison(a, b) < 0; }));
}

TEST(ComparisonUtil, NaNKeysSortFirstAndEqualEachOther) {
    auto comparison = ComparisonUtil::GetAscComparison<double, double>({[](const double& v) { return v; }});
    const double nan = std::nan("");
    EXPECT_EQ(comparison(nan, nan), 0);
    EXPECT_LT(comparison(nan, -1e300), 0);
    EXPECT_GT(comparison(0.0, nan), 0);
}

TEST(ComparerUtil, ComparersApplyTheirComparison) {
    auto asc = ComparerUtil::GetAscComparer<Person>(kAgeThenName);
    auto desc = ComparerUtil::GetDescComparer<Person>(kAgeThenName);
    auto custom = ComparerUtil::GetCustomComparer<Person>(
        {[](const Person& p) { return std::pair<Comparable, bool>(p.Age, false); }});
    const Person young{20, "a"}, old{30, "a"};
    EXPECT_LT(asc.Compare(young, old), 0);
    EXPECT_GT(desc.Compare(young, old), 0);
    EXPECT_GT(custom.Compare(young, old), 0);
    EXPECT_EQ(asc.Compare(young, old), asc.Comparison()(young, old));
    EXPECT_EQ(asc.KeyGetters().size(), 2u);

    const CommonComparer<Person>& base = desc;
    std::vector<Person> people{young, old};
    std::sort(people.begin(), people.end(), base);
    EXPECT_EQ(people.front(), old);

    EXPECT_THROW(CommonComparer<int>().Compare(1, 2), Engine::InvalidOperationError);
}

TEST(IComparableExtension, RangeTestsAndClamp) {
    struct Case { int value; bool includeLower, includeUpper, expected; };
    const Case cases[] = {
        {5, false, false, false}, {5, true, false, true}, {7, false, false, true},
        {10, false, false, false}, {10, false, true, true}, {4, true, true, false}, {11, true, true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IC::Between(c.value, 5, 10, c.includeLower, c.includeUpper), c.expected) << c.value;
    }
    EXPECT_EQ(IC::Clamp(12, 0, 10), 10);
    EXPECT_EQ(IC::Clamp(-1, 0, 10), 0);
    EXPECT_EQ(IC::Clamp(4, 0, 10), 4);
    EXPECT_TRUE(IC::LessThan(1, 2));
    EXPECT_TRUE(IC::LessOrEqual(2, 2));
    EXPECT_FALSE(IC::GreaterThan(2, 2));
    EXPECT_TRUE(IC::GreaterOrEqual(std::string("b"), std::string("a")));
}

TEST(IComparableExtension, AbsentValueRaisesArgumentNull) {
    const std::optional<int> none, five = 5;
    EXPECT_THROW(IC::LessThan(none, five), Engine::ArgumentNullError);
    EXPECT_THROW(IC::Clamp(none, five, five), Engine::ArgumentNullError);
    EXPECT_THROW(IC::Between(Comparable(), Comparable(1), Comparable(2)), Engine::ArgumentNullError);
    EXPECT_TRUE(IC::GreaterThan(five, none));
}
