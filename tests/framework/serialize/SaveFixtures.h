/*
 * Gives serializer tests their common ground: scratch folders on disk, a hold on the background
 * save worker, and a few serializable types. Each type lists its stored members in a static
 * DescribeSerialize, and RegisterFixtures ties the types to the names that stand for them in
 * stored data, so it runs before a test saves or loads one. FullBag then builds an object whose
 * values sit at the edges of their types. TempFolder and PausedWriter act on the one shared
 * SaveWriter, so what they do reaches beyond the object a test holds.
 */
#pragma once

#include "engine/core/SaveWriter.h"
#include "framework/serialize/SerializeTable.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace SaveFixtures {

/// A scratch folder per test, removed afterwards.
class TempFolder {
public:
    TempFolder() {
        static int counter = 0;
        // Null when no test is running, so a TempFolder has to be built inside a test or its
        // fixture, not as a global.
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps parallel test runs apart and the counter keeps folders within one
        // run apart, as in "tumblepot-Loads-812-2" for the second folder made by process 812.
        m_Path = std::filesystem::temp_directory_path() /
                 ("tumblepot-" + std::string(info->name()) + "-" + std::to_string(::getpid()) + "-" +
                  std::to_string(++counter));
        // Process ids are reused, so a crashed run may have left a folder of this very name.
        std::filesystem::remove_all(m_Path);
        std::filesystem::create_directories(m_Path);
    }
    ~TempFolder() {
        Engine::SaveWriter::Instance().Flush();  // a queued save would make the folder again
        std::filesystem::remove_all(m_Path);
    }
    const std::filesystem::path& Path() const { return m_Path; }

private:
    std::filesystem::path m_Path;
};

/// Holds the save worker for one scope, so queued saves meet in its queue.
class PausedWriter {
public:
    // Declare it after a TempFolder: locals are destroyed in reverse order, so the worker is
    // resumed before that folder's destructor flushes it.
    PausedWriter() { Engine::SaveWriter::Instance().Pause(); }
    ~PausedWriter() { Engine::SaveWriter::Instance().Resume(); }
    PausedWriter(const PausedWriter&) = delete;
    PausedWriter& operator=(const PausedWriter&) = delete;
};

enum class Colour : std::uint8_t { Red = 1, Blue = 7 };

struct Item : Vesk::Serialize::SerializableObj {
    std::string name;
    int count = 0;
    static void DescribeSerialize(Vesk::Serialize::SerializeTable<Item>& t) {
        t.Field(&Item::name, {"name"}).Field(&Item::count, {"count"});
    }
};

struct Sword : Item {
    float edge = 0;
    static void DescribeSerialize(Vesk::Serialize::SerializeTable<Sword>& t) { t.Base<Item>().Field(&Sword::edge, {"edge"}); }
};

/// Every kind of member the serializer stores.
struct Bag : Vesk::Serialize::SerializableObj {
    bool flag = false;
    std::int8_t small = 0;
    std::uint64_t big = 0;
    std::int64_t negative = 0;
    float ratio = 0;
    double precise = 0;
    std::string text;
    Colour colour = Colour::Red;
    std::vector<int> numbers;
    std::vector<std::string> words;
    std::map<std::string, float> table;
    std::optional<int> maybe;
    std::unique_ptr<Item> item;
    std::vector<std::unique_ptr<Item>> items;
    // These two counters are left out of DescribeSerialize, so a loaded bag counts only its own
    // hook calls.
    int afterLoad = 0;
    int beforeSave = 0;

    void BeforeSerialize() override { ++beforeSave; }
    void AfterDeserialize() override { ++afterLoad; }

    static void DescribeSerialize(Vesk::Serialize::SerializeTable<Bag>& t) {
        t.Field(&Bag::flag, {"flag"})
            .Field(&Bag::small, {"small"})
            .Field(&Bag::big, {"big"})
            .Field(&Bag::negative, {"negative"})
            .Field(&Bag::ratio, {"ratio"})
            .Field(&Bag::precise, {"precise"})
            .Field(&Bag::text, {"text"})
            .Field(&Bag::colour, {"colour"})
            .Field(&Bag::numbers, {"numbers"})
            .Field(&Bag::words, {"words"})
            .Field(&Bag::table, {"table"})
            .Field(&Bag::maybe, {"maybe"})
            .Field(&Bag::item, {"item"})
            .Field(&Bag::items, {"items"});
    }
};

inline void RegisterFixtures() {
    Vesk::Serialize::RegisterSerializable<Item>("Item");
    Vesk::Serialize::RegisterSerializable<Sword>("Sword");
    Vesk::Serialize::RegisterSerializable<Bag>("Bag");
}

/// A bag with a value in every member.
inline std::unique_ptr<Bag> FullBag() {
    auto b = std::make_unique<Bag>();
    b->flag = true;
    b->small = -128;
    // All 64 bits set, which no signed 64-bit integer can hold; the next value is the opposite
    // end, whose magnitude has no positive counterpart.
    b->big = ~std::uint64_t{0};
    b->negative = std::numeric_limits<std::int64_t>::min();
    b->ratio = 0.1f;
    b->precise = -1e300;
    // The explicit length keeps the text past its embedded zero: five bytes up to "o", a space,
    // and two for the UTF-8 "ü" make 8.
    b->text = std::string("h\0llo ü", 8);
    b->colour = Colour::Blue;
    b->numbers = {1, -2, 300000};
    b->words = {"", "two"};
    b->table = {{"a", 1.5f}, {"b", -0.0f}};
    b->maybe = 42;
    // A Sword behind an Item pointer: edge survives only if the object's real type is stored, not
    // the pointer's.
    auto sword = std::make_unique<Sword>();
    sword->name = "edge";
    sword->count = 2;
    sword->edge = 3.25f;
    b->item = std::move(sword);
    b->items.push_back(std::make_unique<Item>());
    b->items.back()->name = "first";
    b->items.push_back(nullptr);
    return b;
}

}  // namespace SaveFixtures
