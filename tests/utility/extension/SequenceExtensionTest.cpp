/*
 * Checks the sequence and dictionary helpers together with the insertion-ordered map they are
 * often used on. The sequence cases look at how the input is consumed as well as at the result,
 * using counters in lambdas, an endless view and a stream that can be read only once. The
 * dictionary cases follow one map through successive changes, so their statements depend on the
 * order in which they stand. Ordered-map checks choose keys whose insertion order differs from
 * their sorted order where that difference matters.
 */
#include "utility/extension/IDictionaryExtension.h"
#include "utility/extension/IEnumerableExtension.h"
#include "utility/extension/OrderedMap.h"

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <map>
#include <optional>
#include <ranges>
#include <sstream>
#include <string>
#include <vector>

using namespace Orlo::Extension;
namespace EnE = Orlo::Extension::IEnumerableExtension;
namespace ID = Orlo::Extension::IDictionaryExtension;

TEST(IEnumerableExtension, FirstAndLastCounts) {
    const std::vector<int> list{1, 2, 3};
    EXPECT_TRUE(EnE::First(list, 0).empty());
    // Asking for more than the sequence holds returns all of it; zero or a negative count returns
    // nothing.
    EXPECT_EQ(EnE::First(list, 5), list);
    EXPECT_EQ(EnE::Last(list, 2), (std::vector<int>{2, 3}));
    EXPECT_EQ(EnE::Last(std::vector<int>{4}, 2), (std::vector<int>{4}));
    EXPECT_TRUE(EnE::Last(list, -1).empty());
    // Without a count a single element is returned, and an empty sequence yields a
    // value-initialised one, here 0. A caller can't tell that from a stored 0.
    EXPECT_EQ(EnE::First(std::vector<int>{}), 0);
    EXPECT_EQ(EnE::Last(list), 3);

    int produced = 0;
    // The sequence has no end, so First may neither measure it nor collect it before cutting. The
    // transform runs whenever an element is read, so produced counts the reads.
    auto endless = std::views::iota(1) | std::views::transform([&](int v) { ++produced; return v; });
    EXPECT_EQ(EnE::First(endless, 3), list);
    EXPECT_EQ(produced, 3);
}

TEST(IEnumerableExtension, LastWalksASinglePassSequenceOnce) {
    std::istringstream in("1 2 3 4 5");
    // An istream view can't be rewound, so Last can't count first and then go back. It has to hold
    // on to the most recent two values as it reads.
    auto numbers = std::views::istream<int>(in);
    EXPECT_EQ(EnE::Last(numbers, 2), (std::vector<int>{4, 5}));
}

TEST(IEnumerableExtension, MaxAndMinKeepTheEarlierTieAndSkipAbsentElements) {
    struct Item { std::string Name; int Key; };
    // b and c tie at 9, so the answer shows whether a later equal key displaces an earlier one.
    const std::vector<Item> items{{"a", 5}, {"b", 9}, {"c", 9}, {"d", 1}};
    EXPECT_EQ(EnE::Max(items, [](const Item& i) { return i.Key; }).Name, "b");
    int minKey = -1;
    EXPECT_EQ(EnE::Min(items, [](const Item& i) { return i.Key; }, minKey).Name, "d");
    EXPECT_EQ(minKey, 1);

    const std::vector<std::optional<int>> sparse{std::nullopt, 4, std::nullopt, 7};
    int maxKey = 0;
    // The key lambda dereferences its argument without a check, which is undefined for nullopt.
    // Absent elements must be skipped before the lambda is called.
    EXPECT_EQ(EnE::Max(sparse, [](const std::optional<int>& v) { return *v; }, maxKey), 7);
    EXPECT_EQ(maxKey, 7);
    // With no elements the result is nullopt and the key output is reset, so the 7 left from the
    // call above must not survive.
    EXPECT_EQ(EnE::Min(std::vector<std::optional<int>>{}, [](const std::optional<int>& v) { return *v; }, maxKey),
              std::nullopt);
    EXPECT_EQ(maxKey, 0);
}

TEST(IEnumerableExtension, SelectIsLazyAndCanSkipAbsentResults) {
    const std::vector<std::string> words{"a", "", "b"};
    int calls = 0;
    auto selector = [&](const std::string& w) -> std::optional<std::string> {
        ++calls;
        return w.empty() ? std::nullopt : std::optional<std::string>(w);
    };
    // Passing false drops absent results. Building the view runs nothing; the selector is called
    // while the loop below walks it.
    auto skipping = EnE::Select(words, selector, false);
    EXPECT_EQ(calls, 0);
    std::vector<std::string> seen;
    for (const auto& value : skipping) seen.push_back(*value);
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b"}));
    // One call per word. A standard filter placed over a transform would run the selector again
    // when reading each kept element, giving 5.
    EXPECT_EQ(calls, 3);
    // By default absent results stay in, so the empty word still takes up a slot.
    EXPECT_EQ(EnE::ToList(EnE::Select(words, selector)).size(), 3u);
    EXPECT_EQ(EnE::ToList(EnE::Select(std::vector<int>{1, 2}, [](int v) { return v * 10; })), (std::vector<int>{10, 20}));
}

TEST(IEnumerableExtension, EmptinessSearchAndCallbacks) {
    const std::vector<int> list{1, 2, 3, 2};
    const std::vector<int>* none = nullptr;
    EXPECT_TRUE(EnE::IsNullOrEmpty(none));
    EXPECT_FALSE(EnE::Any(none));
    EXPECT_TRUE(EnE::IsNotEmpty(list));
    EXPECT_TRUE(EnE::IsEmpty(std::vector<int>{}));
    EXPECT_EQ(EnE::Find(list, [](int v) { return v > 1; }), 2);
    EXPECT_EQ(EnE::Has(list, [](int v) { return v > 5; }), 0);
    EXPECT_EQ(EnE::FindAll(list, [](int v) { return v == 2; }).size(), 2u);
    EXPECT_EQ(EnE::ToHashSet(list).size(), 3u);

    std::vector<int> mutableList = list;
    int sum = 0;
    // Only elements passing the first callback reach the second: 2 + 3 + 2 = 7. The next call
    // passes an empty function, which must be ignored, since invoking it would throw.
    EnE::ForEach(mutableList, [](int v) { return v > 1; }, [&](int v) { sum += v; });
    EnE::ForEach(mutableList, std::function<void(int)>());
    EXPECT_EQ(sum, 7);
}

TEST(IDictionaryExtension, LookupsAndInsertion) {
    OrderedMap<std::string, std::string> map;
    EXPECT_EQ(ID::GetValue(map, "k", "x"), "x");
    EXPECT_EQ(ID::GetOrAdd(map, "k", "x"), "x");
    // The stored "x" wins over the new "y", and the size check confirms that no second entry
    // appeared.
    EXPECT_EQ(ID::GetOrAdd(map, "k", "y"), "x");
    EXPECT_EQ(map.size(), 1u);

    EXPECT_FALSE(ID::TryAdd(map, "k", "z"));
    EXPECT_TRUE(ID::TryAdd(map, {"j", "z"}));
    // Add treats a key that is already there as an error, TryAdd reports it by returning false,
    // and AddOrReplace overwrites.
    EXPECT_THROW(ID::Add(map, {"j", "again"}), Engine::ArgumentError);
    ID::AddOrReplace(map, "j", "w");
    EXPECT_EQ(map.at("j"), "w");
    EXPECT_THROW(map.at("missing"), Engine::KeyNotFoundError);

    // The final false keeps existing entries: k stays "x" while the new key m is still added.
    ID::AddRange(map, std::map<std::string, std::string>{{"k", "new"}, {"m", "m"}}, false);
    EXPECT_EQ(map.at("k"), "x");
    EXPECT_EQ(map.at("m"), "m");
    EXPECT_TRUE(ID::RemoveValue(map, "m"));
    EXPECT_FALSE(ID::RemoveValue(map, "m"));

    std::optional<std::string> noKey;
    // An empty optional used as a key means no key at all, so the fallback 8 is returned even
    // though the map holds 3 under nullopt.
    std::map<std::optional<std::string>, int> byOptional{{std::nullopt, 3}};
    EXPECT_EQ(ID::GetValue(byOptional, noKey, 8), 8);
}

TEST(IDictionaryExtension, MergeWalkFindAndRandomFollowInsertionOrder) {
    OrderedMap<std::string, int> a{{"z", 1}, {"same", 1}}, b{{"same", 2}, {"y", 2}}, c{{"same", 3}};
    // Merging changes the first map, and later maps win: same goes from 1 to 2 to 3.
    ID::Merge(a, b, c);
    EXPECT_EQ(a.at("same"), 3);

    std::vector<std::string> keys;
    ID::ForEach(a, [&](const std::string& key, int) { keys.push_back(key); });
    // Overwriting same left it in its original place, and y was appended. Sorted keys would read
    // same, y, z.
    EXPECT_EQ(keys, (std::vector<std::string>{"z", "same", "y"}));

    // Both same (3) and y (2) satisfy the predicate; the earlier one in insertion order is
    // returned.
    auto found = ID::Find(a, [](const std::string&, int value) { return value > 1; });
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->first, "same");
    EXPECT_EQ(ID::FindAll(a, [](const std::string&, int value) { return value == 2; })->size(), 1u);
    // An empty predicate gives an empty optional, which is distinct from a search that ran and
    // matched nothing.
    EXPECT_FALSE(ID::FindAll(a, std::function<bool(const std::string&, int)>()).has_value());
    EXPECT_FALSE(ID::Find(a, std::function<bool(const std::string&, int)>()).has_value());

    RandomEngine rng(5);
    // All stored values are positive, so a 0 could only be the default that an empty map gives.
    for (int i = 0; i < 20; ++i) EXPECT_GT(ID::Random(a, rng), 0);
    EXPECT_EQ(ID::Random(OrderedMap<std::string, int>{}, rng), 0);
}

TEST(IDictionaryExtension, UntypedGetOrAddReplacesAnEmptyValue) {
    // The key exists but its std::any holds nothing, which counts as absent: 4 is stored, and the
    // later 5 is then ignored.
    OrderedMap<std::string, std::any> map{{"k", std::any()}};
    EXPECT_EQ(std::any_cast<int>(ID::GetOrAdd(map, "k", std::any(4))), 4);
    EXPECT_EQ(std::any_cast<int>(ID::GetOrAdd(map, "k", std::any(5))), 4);
    EXPECT_FALSE(ID::GetValue(map, "missing").has_value());

    int entries = 0;
    ID::ForEach(map, [&](const std::pair<const std::string, std::any>& entry) { entries += entry.second.has_value(); });
    EXPECT_EQ(entries, 1);
}

TEST(OrderedMap, ReplacingKeepsThePlaceAndErasingKeepsTheRest) {
    OrderedMap<int, std::string> map{{3, "c"}, {1, "a"}, {2, "b"}};
    // Key 1 keeps its place ahead of 2. Erasing the first entry moves the others up, yet they must
    // still be found by key.
    map.insert_or_assign(1, "A");
    map.erase(3);
    map[4] = "d";
    // The checks run on a copy, so they also require that a copied map finds entries in its own
    // storage.
    OrderedMap<int, std::string> copy = map;
    std::vector<std::pair<int, std::string>> entries(copy.begin(), copy.end());
    EXPECT_EQ(entries, (std::vector<std::pair<int, std::string>>{{1, "A"}, {2, "b"}, {4, "d"}}));
    EXPECT_EQ(copy.find(2)->second, "b");
    EXPECT_TRUE(copy == map);
}
