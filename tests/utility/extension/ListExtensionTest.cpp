/*
 * Covers helpers for lists, arrays, lists of std::any and general collections: removal, moving,
 * selection, unique insertion, random draws, sorting and copying in blocks. Many helpers change
 * the container they are given, so the tests check both the returned answer and the contents left
 * behind. A search that finds nothing usually answers with an empty optional, whereas an
 * impossible index or count raises an error. Random helpers take their engine as an argument,
 * which makes draws repeatable for a given seed.
 */
#include "utility/extension/ArrayExtension.h"
#include "utility/extension/ArrayListExtension.h"
#include "utility/extension/ICollectionExtension.h"
#include "utility/extension/IListExtension.h"
#include "utility/extension/ListExtension.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace Orlo::Extension;
namespace IL = Orlo::Extension::IListExtension;
namespace AE = Orlo::Extension::ArrayExtension;
namespace AL = Orlo::Extension::ArrayListExtension;

using Strings = std::vector<std::string>;

TEST(IListExtension, GetAndRemoveChecksTheIndexAndRemovesThatElement) {
    std::vector<int> list{7, 3, 7};
    // 3 equals the size and is the first index past the end. A bad index yields an empty result
    // and leaves the list untouched, without an exception.
    for (int bad : {3, 5, -1}) {
        EXPECT_EQ(IL::GetAndRemove(list, bad), std::nullopt) << bad;
        EXPECT_EQ(list, (std::vector<int>{7, 3, 7}));
    }
    EXPECT_EQ(IL::GetAndRemove(list, 2), 7);
    EXPECT_EQ(list, (std::vector<int>{7, 3}));  // the last 7 went, not the first

    Strings words{"a", "b", "a"};
    // A string argument is looked up by value, and the first match is the one removed.
    EXPECT_EQ(IL::GetAndRemove(words, std::string("a")), "a");
    EXPECT_EQ(words, (Strings{"b", "a"}));
    EXPECT_EQ(IL::GetAndRemove(words, std::string("z")), std::nullopt);
}

TEST(IListExtension, GetAndRemoveByValueWorksForListsOfInt) {
    std::vector<int> list{7, 3, 7, 1};
    // In a list of int a bare number could mean an index or a value. ByValue marks it as a value;
    // index 7 would be out of range here.
    EXPECT_EQ(IL::GetAndRemove(list, ByValue(7)), 7);
    EXPECT_EQ(list, (std::vector<int>{3, 7, 1}));  // the first 7 went
    EXPECT_EQ(IL::GetAndRemove(list, ByValue(1)), 1);
    EXPECT_EQ(list, (std::vector<int>{3, 7}));
    EXPECT_EQ(IL::GetAndRemove(list, ByValue(9)), std::nullopt);
    // The list is {3, 7} at this point, so index 1 removes the 7 even though no element equals 1.
    EXPECT_EQ(IL::GetAndRemove(list, 1), 7);  // a plain number stays an index
    EXPECT_EQ(list, std::vector<int>{3});
    Strings words{"x", "y"};
    EXPECT_EQ(IL::GetAndRemove(words, ByValue(std::string("y"))), "y");
}

TEST(IListExtension, MoveUpAndDown) {
    struct Case { bool up; std::string item; int step; bool moved; Strings after; };
    // A step that would leave the list is refused outright rather than shortened: "b" at index 1
    // cannot go up by 2. Moving "a" down by 2 gives b, c, a, so the items in between shift by one
    // place; a swap would have given c, b, a.
    const Case cases[] = {
        {true, "b", 2, false, {"a", "b", "c"}}, {true, "b", 1, true, {"b", "a", "c"}},
        {true, "b", 0, false, {"a", "b", "c"}}, {true, "z", 1, false, {"a", "b", "c"}},
        {false, "b", 1, true, {"a", "c", "b"}}, {false, "b", 2, false, {"a", "b", "c"}},
        {false, "a", 2, true, {"b", "c", "a"}}, {false, "c", 1, false, {"a", "b", "c"}},
    };
    for (const Case& c : cases) {
        Strings list{"a", "b", "c"};
        bool moved = c.up ? IL::MoveUp(list, c.item, c.step) : IL::MoveDown(list, c.item, c.step);
        EXPECT_EQ(moved, c.moved) << c.item << c.step;
        EXPECT_EQ(list, c.after) << c.item << c.step;
    }
}

TEST(IListExtension, RemoveRepeatedRuns) {
    struct Case { bool start; bool persistOne; Strings before, after; };
    // A run needs at least two equal neighbours at the chosen end. With persistOne one of them
    // stays; without it the whole run goes, so {"b", "b"} becomes empty. A single "a" at the front
    // is not a run and stays in either mode.
    const Case cases[] = {
        {true, true, {"a", "a", "a", "b"}, {"a", "b"}}, {true, false, {"a", "a", "a", "b"}, {"b"}},
        {true, false, {"a", "b", "a"}, {"a", "b", "a"}}, {true, true, {}, {}},
        {false, true, {"b", "a", "b"}, {"b", "a", "b"}}, {false, true, {"a", "b", "b", "b"}, {"a", "b"}},
        {false, false, {"a", "b", "b", "b"}, {"a"}}, {false, false, {"b", "b"}, {}},
    };
    for (const Case& c : cases) {
        Strings list = c.before;
        c.start ? IL::RemoveStartRepeat(list, c.persistOne) : IL::RemoveEndRepeat(list, c.persistOne);
        EXPECT_EQ(list, c.after);
    }
    // Absent values at the head are not treated as a repeated run, so all three slots remain.
    std::vector<std::optional<int>> withEmptyHead{std::nullopt, std::nullopt, 1};
    IL::RemoveStartRepeat(withEmptyHead);
    EXPECT_EQ(withEmptyHead.size(), 3u);
}

TEST(IListExtension, SelectionAndNeighbours) {
    const std::vector<int> list{3, 9, 1, 7};
    // Results come back in rank order, largest first for Max and smallest first for Min, not in
    // list order.
    EXPECT_EQ(IL::Max(list, 2), (std::vector<int>{9, 7}));
    EXPECT_EQ(IL::Min(list, 2), (std::vector<int>{1, 3}));
    // The selector supplies the key for ranking while the element itself is returned: the largest
    // of -3, -9, -1 and -7 is -1, which belongs to 1.
    EXPECT_EQ(IL::Max(list, 1, [](int v) { return -v; }), (std::vector<int>{1}));
    EXPECT_THROW(IL::Max(list, 5), Engine::ArgumentOutOfRangeError);
    // An empty list answers with an empty result before the count is held against its size, unlike
    // the call above.
    EXPECT_TRUE(IL::Min(std::vector<int>{}, 5).empty());

    // The count limits the matches: 7 also passes the test, but two have been found by then.
    EXPECT_EQ(IL::First(list, 2, [](const int& v) { return v > 2; }), (std::vector<int>{3, 9}));
    // Last collects from the back, so the result runs in reverse list order.
    EXPECT_EQ(IL::Last(list, 3), (std::vector<int>{7, 1, 9}));
    EXPECT_EQ(IL::First(list, [](int v) { return v > 5; }), 9);
    EXPECT_EQ(IL::Last(list, [](int v) { return v > 5; }), 7);
    EXPECT_EQ(IL::Find(list, [](int v) { return v > 100; }), std::nullopt);
    EXPECT_EQ(IL::Before(list, 9), 3);
    EXPECT_EQ(IL::Before(list, 3), std::nullopt);
    EXPECT_EQ(IL::After(list, 1), 7);
    EXPECT_EQ(IL::After(list, 7), std::nullopt);
    EXPECT_EQ(IL::IndexOf(list, [](int v) { return v == 1; }), 2);
    EXPECT_EQ(IL::First(std::vector<int>{}), std::nullopt);
}

TEST(IListExtension, UniqueInsertionAndMaps) {
    std::vector<int> list{1, 2};
    // The answer here means "was added". ICollectionExtension::AddUnique, tested at the end,
    // answers the opposite question, so the two cannot be exchanged freely.
    EXPECT_FALSE(IL::AddUnique(list, 2));
    EXPECT_TRUE(IL::InsertUnique(list, 0, 0));
    // The list is {0, 1, 2} by now. 1 is skipped as already present, 5 and 6 go in from index 1 in
    // their given order, and the result counts the two insertions.
    EXPECT_EQ(IL::InsertRangeUnique(list, 1, std::vector<int>{5, 1, 6}), 2);
    EXPECT_EQ(list, (std::vector<int>{0, 5, 6, 1, 2}));
    EXPECT_THROW(IL::InsertUnique(list, 9, 9), Engine::ArgumentOutOfRangeError);
    EXPECT_THROW(IL::SwitchPos(list, 0, 5), Engine::ArgumentOutOfRangeError);

    auto byLength = IL::ToDictionary(Strings{"ccc", "a", "bb"}, [](const std::string& s) { return s.size(); });
    std::vector<std::size_t> keys;
    for (const auto& [key, value] : byLength) keys.push_back(key);
    // Iteration follows insertion order, not key order as in std::map.
    EXPECT_EQ(keys, (std::vector<std::size_t>{3, 1, 2}));
    EXPECT_THROW(IL::ToDictionary(Strings{"a", "b"}, [](const std::string& s) { return s.size(); }),
                 Engine::ArgumentError);

    int calls = 0;
    // An empty function is accepted and does nothing.
    IL::ForEach(list, std::function<void(int&)>());
    IL::ForEachReverse(list, [](int v) { return v > 1; }, [&](int&) { ++calls; });
    // The list is {0, 5, 6, 1, 2}, and the filter lets 5, 6 and 2 through.
    EXPECT_EQ(calls, 3);
}

TEST(IListExtension, RandomDrawsAreSeededAndBounded) {
    RandomEngine rng(42);
    const Strings list{"a", "b", "c", "d"};
    // Drawing four times without repeats from four distinct values must return all of them, so the
    // set size does not depend on the seed.
    auto drawn = IL::Random(list, 4, false, rng);
    EXPECT_EQ(std::set<std::string>(drawn.begin(), drawn.end()).size(), 4u);
    // Allowing repeats does not lift the limit: the count may not exceed the list's size.
    EXPECT_THROW(IL::Random(list, 5, true, rng), Engine::IndexOutOfRangeError);
    // Four slots but two distinct values: drawing three without repeats cannot finish.
    EXPECT_THROW(IL::Random(Strings{"a", "a", "b", "b"}, 3, false, rng), Engine::ArgumentOutOfRangeError);
    EXPECT_EQ(IL::Random(Strings{}, rng), std::nullopt);
    EXPECT_EQ(IL::Random(list, [](const std::string& s) { return s == "c"; }, rng), "c");

    // Equal seeds give equal draws, which holds as long as the engine passed in is the sole source
    // of randomness.
    RandomEngine a(7), b(7);
    EXPECT_EQ(IL::Random(list, 3, true, a), IL::Random(list, 3, true, b));
}

TEST(IListExtension, WeightedDrawsNeverPickZeroWeights) {
    RandomEngine rng(1);
    const Strings list{"zero", "one", "three"};
    const std::vector<int> weights{0, 1, 3};
    std::map<std::string, int> counts;
    // Dereferencing the result relies on a positive total weight; when all weights are zero the
    // draw is empty, as checked below.
    for (int i = 0; i < 4000; ++i) counts[*IL::Random(list, weights, rng)]++;
    EXPECT_EQ(counts.count("zero"), 0u);
    // The expected share is 3 / (0 + 1 + 3) = 0.75. With 4000 draws the standard deviation is
    // about 0.007, so a tolerance of 0.05 leaves ample room.
    EXPECT_NEAR(counts["three"] / 4000.0, 0.75, 0.05);

    EXPECT_EQ(IL::Random(list, std::vector<int>{0, 0, 0}, rng), std::nullopt);
    EXPECT_THROW(IL::Random(list, std::vector<int>{1, 1}, rng), Engine::ArgumentError);
    EXPECT_THROW(IL::Random(list, std::vector<int>{1, -1, 1}, rng), Engine::ArgumentOutOfRangeError);

    // Comparing as sets leaves the order and number of the drawn items open.
    auto several = IL::Random(list, 3, weights, rng);  // only two can ever be drawn
    EXPECT_EQ(std::set<std::string>(several.begin(), several.end()), (std::set<std::string>{"one", "three"}));
}

TEST(ListExtension, ShuffleAndSorts) {
    RandomEngine rng(3);
    std::vector<int> list{1, 2, 3, 4, 5, 6};
    ListExtension::RandSort(list, rng);
    EXPECT_TRUE(std::is_permutation(list.begin(), list.end(), std::vector<int>{1, 2, 3, 4, 5, 6}.begin()));
    EXPECT_EQ(ListExtension::SortDesc(list), (std::vector<int>{6, 5, 4, 3, 2, 1}));
    EXPECT_EQ(ListExtension::SortAsc(list), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    // The remainder by 3 groups the values as {3, 6}, {1, 4}, {2, 5}, and the negated second key
    // puts the larger value first within a group.
    EXPECT_EQ(ListExtension::SortAsc(list, {[](const int& v) { return v % 3; }, [](const int& v) { return -v; }}),
              (std::vector<int>{6, 3, 4, 1, 5, 2}));
    // The first key descends, so odd numbers (remainder 1) precede even ones; the second ascends
    // within both halves.
    EXPECT_EQ(ListExtension::Sort(list, {[](const int& v) { return std::pair<Comparable, bool>(v % 2, false); },
                                         [](const int& v) { return std::pair<Comparable, bool>(v, true); }}),
              (std::vector<int>{1, 3, 5, 2, 4, 6}));
}

TEST(ArrayExtension, BlockCopyBlocksAndRangeChecks) {
    const std::array<int, 5> array{1, 2, 3, 4, 5};
    std::vector<std::vector<int>> blocks, padded;
    for (auto block : AE::BlockCopy(array, 2)) blocks.push_back(block);
    // With the extra argument the last block is filled up to full size with zeros.
    for (auto block : AE::BlockCopy(array, 2, true)) padded.push_back(block);
    EXPECT_EQ(blocks, (std::vector<std::vector<int>>{{1, 2}, {3, 4}, {5}}));
    EXPECT_EQ(padded, (std::vector<std::vector<int>>{{1, 2}, {3, 4}, {5, 0}}));

    // A start equal to the size is allowed and yields nothing, or just padding when that is
    // requested. One step further is an error.
    EXPECT_EQ(AE::BlockCopy(array, 5, 2), std::vector<int>{});
    EXPECT_EQ(AE::BlockCopy(array, 5, 2, true), (std::vector<int>{0, 0}));
    EXPECT_THROW(AE::BlockCopy(array, 6, 1), Engine::ArgumentOutOfRangeError);
    EXPECT_THROW(AE::BlockCopy(array, -1, 1), Engine::ArgumentOutOfRangeError);
    EXPECT_THROW(AE::BlockCopy(array, 0, -1), Engine::ArgumentOutOfRangeError);
    // A block size of zero is rejected by the call itself, since nothing here iterates over the
    // result.
    EXPECT_THROW(AE::BlockCopy(array, 0), Engine::ArgumentOutOfRangeError);
}

std::vector<int> MadeArray() { return {1, 2, 3, 4, 5}; }
std::array<int, 5> MadeFixedArray() { return {1, 2, 3, 4, 5}; }

// The forwarding reference accepts both a named view and a temporary one. Blocks are copied out,
// so the result does not depend on the view afterwards.
template <typename Blocks>
std::vector<std::vector<int>> Collect(Blocks&& blocks) {
    std::vector<std::vector<int>> out;
    for (auto block : blocks) out.push_back(block);
    return out;
}

// A lazy block view over a temporary must own it: the loops below read it after the full
// expression that made it (a stack-use-after-scope under the sanitizers otherwise).
TEST(ArrayExtension, BlockCopyViewsOutliveTheirArgument) {
    const std::vector<int> kept{1, 2, 3, 4, 5};
    struct Case {
        const char* name;
        std::function<std::vector<std::vector<int>>()> blocks;
    };
    const std::vector<std::vector<int>> expected{{1, 2}, {3, 4}, {5}};
    const Case cases[] = {
        {"kept array", [&] { return Collect(AE::BlockCopy(kept, 2)); }},
        {"temporary vector", [] { return Collect(AE::BlockCopy(MadeArray(), 2)); }},
        {"temporary std::array", [] { return Collect(AE::BlockCopy(MadeFixedArray(), 2)); }},
        {"view stored, then read", [] {
             // The vector from MadeArray is destroyed at the end of this statement, before the
             // view is read on the next line.
             auto view = AE::BlockCopy(MadeArray(), 2);
             return Collect(view);
         }},
        {"range-for over a temporary", [] {
             std::vector<std::vector<int>> out;
             // Before C++23 a range-for extends the lifetime of the view but not of the temporary
             // passed to BlockCopy, so the view must hold the elements itself.
             for (auto block : AE::BlockCopy(MadeArray(), 2)) out.push_back(block);
             return out;
         }},
    };
    for (const Case& c : cases) EXPECT_EQ(c.blocks(), expected) << c.name;
}

TEST(ArrayExtension, AccessSearchAndSort) {
    int array[] = {4, 1, 3};
    EXPECT_TRUE(AE::WithinIndex(array, 2));
    EXPECT_FALSE(AE::WithinIndex(array, 3));
    // The last argument selects the dimension, counted from 0. A one-dimensional array has no
    // dimension 1, which the next check shows to be an error.
    EXPECT_FALSE(AE::WithinIndex(array, -1, 0));
    EXPECT_THROW(AE::WithinIndex(array, 0, 1), Engine::IndexOutOfRangeError);
    EXPECT_THROW(AE::SwitchPos(array, 0, 3), Engine::IndexOutOfRangeError);
    EXPECT_EQ(AE::IndexOf(array, 3), 2);
    EXPECT_TRUE(AE::Contains(array, [](int v) { return v > 3; }));
    EXPECT_EQ(AE::Last(array, [](int v) { return v < 4; }), 3);
    EXPECT_EQ(AE::CombineArray(array, std::vector<int>{9}), (std::vector<int>{4, 1, 3, 9}));

    EXPECT_THROW(AE::Sort(array, Comparison<int>()), Engine::ArgumentNullError);
    AE::Sort(array, [](int a, int b) { return b - a; });
    EXPECT_EQ(std::vector<int>(std::begin(array), std::end(array)), (std::vector<int>{4, 3, 1}));
    AE::ClearAt(array, 1);
    // An index outside the array is ignored, unlike in SwitchPos, which throws.
    AE::ClearAt(array, 7);
    EXPECT_EQ(array[1], 0);

    std::vector<int>* none = nullptr;
    // A null pointer is a valid question for IsNullOrEmpty but an error for IsEmpty.
    EXPECT_TRUE(AE::IsNullOrEmpty(none));
    EXPECT_THROW(AE::IsEmpty(none), Engine::ArgumentNullError);
}

TEST(ArrayListExtension, TypedAccessCastsOrFails) {
    ArrayList list{std::any(), std::any(5), std::any(std::string("x"))};
    // An empty slot gives an empty optional, whereas a slot holding another type makes the cast
    // fail, as the int request for "x" does below.
    EXPECT_EQ(AL::First<int>(list), std::nullopt);  // an empty slot
    EXPECT_EQ(AL::Last<std::string>(list), "x");
    EXPECT_THROW(AL::Last<int>(list), Engine::InvalidCastError);
    EXPECT_FALSE(AL::First(ArrayList{}).has_value());

    ArrayList numbers{std::any(3), std::any(1), std::any(2)};
    // The elements are std::any and have no order of their own, so the getter must unwrap the int;
    // the list is sorted in place.
    AL::SortDesc(numbers, {[](const std::any& v) { return std::any_cast<int>(v); }});
    EXPECT_EQ(std::any_cast<int>(numbers[0]), 3);
    EXPECT_EQ(std::any_cast<int>(numbers[2]), 1);
}

TEST(ICollectionExtension, AddUniqueAnswersWhetherTheValueWasThere) {
    std::vector<int> list{2};
    // The result counts values that were already there, here just 2, and not the two that were
    // appended.
    EXPECT_EQ(ICollectionExtension::AddRangeUnique(list, std::vector<int>{1, 2, 3}), 1);
    EXPECT_EQ(list, (std::vector<int>{2, 1, 3}));
    std::set<int> set{1};
    EXPECT_TRUE(ICollectionExtension::AddUnique(set, 1));
    EXPECT_FALSE(ICollectionExtension::AddUnique(set, 4));
    EXPECT_EQ(set.size(), 2u);
    const std::set<int>* none = nullptr;
    EXPECT_TRUE(ICollectionExtension::IsNullOrEmpty(none));
}
