/*
 * Checks the config container by itself, without a manager or files. A config supplies its entries
 * through GetList; Init takes them over, replaces them by a registered sub-type where there is
 * one, and builds the lookup by id. Lookups, searches and iteration work on what Init prepared, so
 * it has to run first. SetDatas can later exchange the list, but does not touch the lookup.
 */
#include "game/data/Config.h"

#include "tests/game/data/ConfigFixtures.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using namespace TestConfig;

class ConfigTest : public testing::Test {
protected:
    void SetUp() override { Describe(); }

    // Entries 1..5 with weights 10, 20, 20, 30, 20.
    static void FillFive(MemoryConfig& c) {
        // Weight 20 sits at ids 2, 3 and 5, so the first match, the last match and the reversed
        // order all give different results.
        const float weights[] = {10, 20, 20, 30, 20};
        for (int i = 0; i < 5; ++i) c.Add(i + 1, weights[i]);
        c.Init();
    }
    // Reads each entry without a null check, so it suits only lists that hold no missing entries.
    static std::vector<std::int32_t> Ids(const std::vector<PlainItem*>& items) {
        std::vector<std::int32_t> ids;
        for (const PlainItem* i : items) ids.push_back(i->Id);
        return ids;
    }
};

// The OrLast calls must return some entry, and an empty list has none to fall back on, so they
// throw. Plain lookups and filters can express "nothing" and return null or an empty list.
TEST_F(ConfigTest, NothingIsPreparedBeforeInitOrForAnEmptyList) {
    MemoryConfig c;
    c.Init();
    EXPECT_EQ(c.Count(), 0);
    EXPECT_EQ(c.Item(1), nullptr);
    EXPECT_TRUE(c.datas().empty());
    EXPECT_THROW(c.GetOrLast(1), Engine::InvalidOperationError);
    EXPECT_THROW(c.FindOrLast([](const PlainItem&) { return true; }), Engine::InvalidOperationError);
    EXPECT_THROW(c.SelectFirstOrLast([](const PlainItem&) { return true; }), Engine::InvalidOperationError);
    EXPECT_TRUE(c.FindItems([](const PlainItem&) { return true; }).empty());
}

TEST_F(ConfigTest, InitListsEntriesAndLooksThemUpById) {
    MemoryConfig c;
    FillFive(c);
    EXPECT_EQ(c.Count(), 5);
    EXPECT_EQ(c.Item(4)->Weight, 30.0f);
    EXPECT_EQ(c.Item(6), nullptr);
    EXPECT_EQ(Ids(c.Entries()), (std::vector<std::int32_t>{1, 2, 3, 4, 5}));
    std::vector<std::int32_t> walked;
    for (GameConfig::IConfig* e : c) walked.push_back(e->id());
    EXPECT_EQ(walked, (std::vector<std::int32_t>{1, 2, 3, 4, 5}));
}

// Without a match, a search returns the last entry it walked over. For weight 99 that is id 5
// going forward and id 1 when reversed; for weight 20 the two directions stop at ids 2 and 5.
TEST_F(ConfigTest, SearchesFallBackToTheEnds) {
    MemoryConfig c;
    FillFive(c);
    auto weight = [](float w) { return [w](const PlainItem& i) { return i.Weight == w; }; };
    EXPECT_EQ(c.GetOrLast(2)->Id, 2);
    EXPECT_EQ(c.GetOrLast(42)->Id, 5);
    EXPECT_EQ(c.FindOrLast(weight(20))->Id, 2);
    EXPECT_EQ(c.FindOrLast(weight(99))->Id, 5);
    EXPECT_EQ(c.SelectFirstOrLast(weight(20))->Id, 2);
    EXPECT_EQ(c.SelectFirstOrLast(weight(20), true)->Id, 5);
    EXPECT_EQ(c.SelectFirstOrLast(weight(99))->Id, 5);
    EXPECT_EQ(c.SelectFirstOrLast(weight(99), true)->Id, 1);
    EXPECT_EQ(Ids(c.FindItems(weight(20))), (std::vector<std::int32_t>{2, 3, 5}));
    EXPECT_EQ(Ids(c.FindItems(weight(20), true)), (std::vector<std::int32_t>{5, 3, 2}));
}

// Null entries count towards Count, which is 3 here, but are never shown to the predicate, which
// takes a reference. The only real entry, id 8, is found from either end.
TEST_F(ConfigTest, SearchesPassOverMissingEntries) {
    MemoryConfig c;
    FillFive(c);
    std::vector<std::unique_ptr<GameConfig::IConfig>> entries;
    entries.push_back(nullptr);
    auto item = std::make_unique<PlainItem>();
    item->Id = 8;
    entries.push_back(std::move(item));
    entries.push_back(nullptr);
    c.SetDatas(std::move(entries));
    auto any = [](const PlainItem&) { return true; };
    EXPECT_EQ(c.Count(), 3);
    EXPECT_EQ(c.SelectFirstOrLast(any)->Id, 8);
    EXPECT_EQ(c.SelectFirstOrLast(any, true)->Id, 8);
    EXPECT_EQ(Ids(c.FindItems(any)), std::vector<std::int32_t>{8});
    EXPECT_EQ(c.Item(4)->Id, 4);  // the id lookup stays as Init left it
}

// Add accepts the repeated id 1; the clash shows only when Init builds the lookup.
TEST_F(ConfigTest, ASecondEntryWithTheSameIdEndsInit) {
    MemoryConfig c;
    c.Add(1);
    c.Add(2);
    c.Add(1);
    EXPECT_THROW(c.Init(), Engine::ArgumentError);
}

// Init and the untyped lookup accept an entry of a foreign type, and the typed calls throw once
// they meet it. Item(1) still works because it touches only its own entry.
TEST_F(ConfigTest, EntriesOfAnotherTypeFailTheTypedCalls) {
    MemoryConfig c;
    c.Add(1);
    c.Items.push_back(std::make_unique<OtherItem>());
    c.Init();
    EXPECT_EQ(c.Count(), 2);
    EXPECT_NE(c.Config<>::Item(99), nullptr);
    EXPECT_EQ(c.Item(1)->Id, 1);
    EXPECT_THROW(c.Item(99), Engine::InvalidCastError);
    EXPECT_THROW(c.Entries(), Engine::InvalidCastError);
    // Id 5 does not exist, so the call falls back to the last entry, which is the OtherItem.
    EXPECT_THROW(c.GetOrLast(5), Engine::InvalidCastError);
}

TEST_F(ConfigTest, EntriesAreReplacedByTheFirstSubTypeWithTheirValues) {
    class Shop : public GameConfig::Config<ShopItem> {
    public:
        std::vector<std::unique_ptr<ShopItem>> Items;
        // Hands out borrowed pointers; Items keeps ownership and must stay unchanged while Init
        // reads the list.
        std::vector<GameConfig::IConfig*> GetList() override {
            std::vector<GameConfig::IConfig*> list;
            for (auto& i : Items) list.push_back(i.get());
            return list;
        }
    } shop;
    for (auto [id, price, name] : {std::tuple{1, 5, "apple"}, {2, 8, "pear"}}) {
        auto item = std::make_unique<ShopItem>();
        item->Id = id;
        item->Price = price;
        item->Name = name;
        shop.Items.push_back(std::move(item));
    }
    TestSupport::LogCapture log;
    shop.Init();
    ASSERT_EQ(shop.Count(), 2);
    for (ShopItem* item : shop.Entries()) {
        auto* replaced = dynamic_cast<ShopItemOverride*>(item);
        ASSERT_NE(replaced, nullptr);
        // Not among the values set above, so it has to come from the sub-type's own object.
        EXPECT_TRUE(replaced->Discounted);
    }
    EXPECT_EQ(shop.Item(2)->Name, "pear");
    EXPECT_EQ(shop.Item(2)->Price, 8);
    // The replacement is a new object with copied values; the source entry stays in Items.
    EXPECT_NE(shop.Item(1), shop.Items[0].get());
    // One message for each replaced entry.
    EXPECT_EQ(log.Count(Engine::LogLevel::Info), 2u);
    EXPECT_TRUE(log.Contains("overrid config --->ShopItemOverride", Engine::LogLevel::Info));
}

}  // namespace
