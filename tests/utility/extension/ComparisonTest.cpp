/*
 * Exercises orderings built from lists of key getters, first as plain comparison functions, then
 * inside comparer objects, and finally the range helpers for ordered values. A comparison asks its
 * getters in list order, and a later key matters when the earlier ones tie. Getters may return a
 * fixed type or the type-erased Comparable; custom getters pair the key with a flag, true for
 * ascending. The property test throws random integers at a custom comparison to show that its
 * answers depend on the two elements alone, not on copies or earlier calls.
 */
#include "utility/extension/ComparerUtil.h"
#include "utility/extension/ComparisonUtil.h"
#include "utility/extension/IComparableExtension.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <any>
#include <cstdlib>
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

// Sorts a fresh list whose starting order matches none of the expected results. std::sort is not
// stable, so the comparison must rank all three people differently; the two aged 30 are separated
// by name alone.
std::vector<Person> SortedBy(const Comparison<Person>& comparison) {
    std::vector<Person> people{{30, "b"}, {20, "z"}, {30, "a"}};
    std::sort(people.begin(), people.end(), [&](const Person& a, const Person& b) { return comparison(a, b) < 0; });
    return people;
}

const std::vector<KeyGetter<Person>> kAgeThenName{[](const Person& p) { return p.Age; },
                                                   [](const Person& p) { return p.Name; }};
}  // namespace

namespace {
// A fixed seed and a modest count, unless RC_PARAMS says otherwise.
[[maybe_unused]] const bool ComparisonRapidCheckSeeded = [] {
    // The last argument 0 keeps a value that is already in the environment. As a namespace-scope
    // initialiser this runs before the tests start, so the setting is in place when RapidCheck
    // looks for it.
    return setenv("RC_PARAMS", "seed=20261224 max_success=100", 0) == 0;
}();
}  // namespace

TEST(ComparisonUtil, PlainTypedAndCustomKeysOrderAsDocumented) {
    const std::vector<Person> asc{{20, "z"}, {30, "a"}, {30, "b"}};
    const std::vector<Person> desc{{30, "b"}, {30, "a"}, {20, "z"}};
    // Age ascends and name descends here, so 20 comes first and "b" precedes "a" among the two
    // aged 30.
    const std::vector<Person> custom{{20, "z"}, {30, "b"}, {30, "a"}};

    EXPECT_EQ(SortedBy(ComparisonUtil::GetAscComparison<Person>(kAgeThenName)), asc);
    EXPECT_EQ(SortedBy(ComparisonUtil::GetDescComparison<Person>(kAgeThenName)), desc);
    EXPECT_EQ(SortedBy(ComparisonUtil::GetCustomComparison<Person>(
                  {[](const Person& p) { return std::pair<Comparable, bool>(p.Age, true); },
                   [](const Person& p) { return std::pair<Comparable, bool>(p.Name, false); }})),
              custom);

    std::vector<TypedKeyGetter<Person, int>> byAge{[](const Person& p) { return p.Age; }};
    auto typed = ComparisonUtil::GetDescComparison<Person, int>(byAge);
    // Descending order puts 30 before 20, so comparing 20 with 30 gives a positive result. Age is
    // the single key, which makes the two people named "x" and "y" below equal.
    EXPECT_GT(typed({20, "x"}, {30, "x"}), 0);
    EXPECT_EQ(typed({30, "x"}, {30, "y"}), 0);
}

TEST(ComparisonUtil, EmptyKeyListsAndMixedKeyTypesAreRejected) {
    EXPECT_THROW(ComparisonUtil::GetAscComparison<Person>({}), Engine::ArgumentError);
    EXPECT_THROW(ComparisonUtil::GetCustomComparison<Person>({}), Engine::ArgumentError);
    // The list has one entry, but that getter is default-constructed and holds no function, so the
    // error differs from the one for an empty list.
    EXPECT_THROW(ComparisonUtil::GetDescComparison<Person>({KeyGetter<Person>()}), Engine::ArgumentNullError);

    // The key type depends on the element: an int yields an int key, anything else a text key.
    // Building the comparison succeeds; the error appears when an int key meets a text key.
    auto mixed = ComparisonUtil::GetAscComparison<std::any>({[](const std::any& a) {
        return a.type() == typeid(int) ? Comparable(std::any_cast<int>(a)) : Comparable("x");
    }});
    EXPECT_THROW(mixed(std::any(1), std::any(std::string("s"))), Engine::ArgumentError);
}

TEST(ComparisonUtil, CustomDirectionIsEachComparisonsOwn) {
    // The flag differs per element: positive values ask for ascending, the others for
    // descending. A first comparison of two negatives must not fix the key's direction.
    auto comparison = ComparisonUtil::GetCustomComparison<int, int>(
        {[](const int& v) { return std::pair<int, bool>(v, v > 0); }});
    struct Case {
        int a, b, expected;
    };
    const Case cases[] = {
        {-1, -2, -1},  // descending: -1 before -2
        {1, 2, -1},    // ascending, whatever was compared before
        {2, 1, 1},
        {-2, -1, 1},
        {1, -1, -1},  // mixed flags: the element that asks for ascending sorts first
        {-1, 1, 1},
        {3, 3, 0},
    };
    // The second round repeats the cases after every other pair has been compared, and its copy is
    // taken from a comparison already in use. A direction remembered from an earlier call would
    // show up in either place.
    for (int round = 0; round < 2; ++round) {
        auto copy = comparison;
        for (const Case& c : cases) {
            EXPECT_EQ(comparison(c.a, c.b), c.expected) << c.a << " vs " << c.b;
            EXPECT_EQ(copy(c.a, c.b), c.expected) << c.a << " vs " << c.b << " (copy)";
        }
    }
}

// The comparison as a function of the two elements only: irreflexive, antisymmetric and
// transitive (with transitive equivalence), however copies are used and in what order.
RC_GTEST_PROP(ComparisonUtil, CustomComparisonsAreStrictWeakOrdersUnderCopiesAndReuse, ()) {
    // A dozen values at most: every triple is checked.
    auto values = *rc::gen::container<std::vector<int>>(rc::gen::inRange(-6, 7));
    // The cap bounds the triple loop below at 12 * 12 * 12 = 1728 passes.
    if (values.size() > 12) values.resize(12);
    const int split = *rc::gen::inRange(-3, 4);
    // The two keys use opposite flags around split. With split 0, the values 1 and 4 tie on the
    // first key (both leave 1), and the second key's flag is false for both, so it descends and 4
    // sorts before 1.
    auto make = [split] {
        return ComparisonUtil::GetCustomComparison<int>(
            {[split](const int& v) { return std::pair<Comparable, bool>(v % 3, v >= split); },
             [split](const int& v) { return std::pair<Comparable, bool>(v, v < split); }});
    };
    auto original = make();
    std::vector<Comparison<int>> copies{original, original, original};
    // Reduces a result to -1, 0 or 1, so that the checks below depend on direction and not on
    // magnitude.
    auto sign = [](int x) { return (x > 0) - (x < 0); };
    // Rotates through the copies: as use grows by one per call, consecutive calls go to different
    // copies, and state kept in one of them would make the answers disagree.
    auto pick = [&](std::size_t i) -> Comparison<int>& { return copies[i % copies.size()]; };
    std::size_t use = 0;
    for (int a : values) {
        RC_ASSERT(pick(use++)(a, a) == 0);
        for (int b : values) {
            const int ab = sign(pick(use++)(a, b));
            RC_ASSERT(ab == -sign(pick(use++)(b, a)));
            RC_ASSERT(ab == sign(original(a, b)));
            RC_ASSERT(ab == sign(make()(a, b)));  // a fresh comparison answers the same
            for (int c : values) {
                const int bc = sign(pick(use++)(b, c));
                const int ac = sign(pick(use++)(a, c));
                // Both forms of transitivity are needed: "before" must chain, and so must "equal".
                // Without the second, ties would not form proper groups.
                if (ab < 0 && bc < 0) RC_ASSERT(ac < 0);
                if (ab == 0 && bc == 0) RC_ASSERT(ac == 0);
            }
        }
    }
    std::vector<int> sorted = values;
    // std::sort needs a strict weak order, and a failed assertion above ends the run before this
    // point. The predicate still switches copies between calls, while the original judges the
    // outcome.
    std::sort(sorted.begin(), sorted.end(), [&](int a, int b) { return pick(use++)(a, b) < 0; });
    RC_ASSERT(std::is_sorted(sorted.begin(), sorted.end(), [&](int a, int b) { return original(a, b) < 0; }));
}

TEST(Comparable, KeysCopyMoveAndCompareByValue) {
    const std::string longText(100, 'z');
    // A bulky key type that offers nothing but operator<, so equality has to follow from neither
    // value being less than the other.
    struct Big {
        int data[20];
        bool operator<(const Big& other) const { return data[0] < other.data[0]; }
    };
    Comparable small(5), text(longText), big(Big{{7}}), empty;
    Comparable copied = small, moved = Comparable(longText), bigCopy = big;
    EXPECT_EQ(copied.CompareTo(small), 0);
    EXPECT_EQ(moved.CompareTo(text), 0);
    EXPECT_EQ(bigCopy.CompareTo(big), 0);
    EXPECT_LT(Comparable(Big{{1}}).CompareTo(big), 0);
    // An empty key is comparable and sorts before a key that holds a value.
    EXPECT_LT(empty.CompareTo(small), 0);
    Comparable from = std::move(moved);
    EXPECT_TRUE(moved.IsEmpty());  // NOLINT: a moved-from key is empty
    EXPECT_EQ(from.CompareTo(text), 0);
    // Assignment replaces the held type as well as the value: bigCopy held a Big and now compares
    // equal to an int key.
    bigCopy = small;
    EXPECT_EQ(bigCopy.CompareTo(Comparable(5)), 0);
    EXPECT_THROW(small.CompareTo(text), Engine::ArgumentError);
}

// With plain operator<, NaN is neither less nor greater than any number, so it would tie with all
// of them and equality would not be transitive. Ranking it below every number, even -1e300,
// restores a usable order.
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

    // std::sort takes its comparer by value, so passing the base reference copies just the
    // CommonComparer part of desc. The descending order survives, which means the base must carry
    // the comparison itself.
    const CommonComparer<Person>& base = desc;
    std::vector<Person> people{young, old};
    std::sort(people.begin(), people.end(), base);
    EXPECT_EQ(people.front(), old);

    // A default-constructed comparer has no comparison to apply, and this surfaces when Compare is
    // called.
    EXPECT_THROW(CommonComparer<int>().Compare(1, 2), Engine::InvalidOperationError);
}

TEST(IComparableExtension, RangeTestsAndClamp) {
    // The bounds are 5 and 10, and each flag admits its own bound: 5 passes with includeLower, 10
    // with includeUpper, while 4 and 11 fail even with both.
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
    // An empty Comparable counts as absent, just like an empty optional.
    EXPECT_THROW(IC::Between(Comparable(), Comparable(1), Comparable(2)), Engine::ArgumentNullError);
    // Absence is rejected on the left side but tolerated on the right, where any present value is
    // greater.
    EXPECT_TRUE(IC::GreaterThan(five, none));
}
