/*
 * Checks the binary save format from memory to disk. Objects are written to bytes and read back,
 * hand-built byte streams probe what a reader must refuse, and files are saved at once or through
 * a background writer. That writer is shared by the whole process, so tests flush it before
 * reading files, pause it to make saves pile up, and compare its failure count with an earlier
 * value. Bad data must surface as a FormatError, while a missing file simply loads as null.
 */
#include "engine/core/Log.h"
#include "engine/core/SaveWriter.h"
#include "engine/core/TaskPool.h"
#include "framework/serialize/BinarySerializer.h"
#include "tests/framework/serialize/SaveFixtures.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace Vesk::Serialize;
using namespace SaveFixtures;
using TestSupport::LogCapture;

namespace {

/// The stored-members example: a field "hp" and a deprecated property "lv".
struct Hero : SerializableObj {
    int hp = 0;
    int level = 0;
    int title = 0;  // read-only property
    // Three ways to store a member: hp directly as a field, Level through accessors and marked
    // deprecated by the true flag, Title with a getter but an empty setter, which makes it
    // read-only.
    static void DescribeSerialize(SerializeTable<Hero>& t) {
        t.Field(&Hero::hp, {"hp"})
            .Property<int>("Level", [](const Hero& h) { return h.level; }, [](Hero& h, int v) { h.level = v; },
                           {"lv", true})
            .Property<int>("Title", [](const Hero& h) { return h.title; }, {}, {"title"});
    }
};

class Serializer : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFixtures();
        // The registered name is the one stored in the data, so it has to match the type name
        // HeroWith writes.
        RegisterSerializable<Hero>("Hero");
    }
};

TEST_F(Serializer, EveryKindOfMemberSurvivesARoundTrip) {
    std::unique_ptr<Bag> bag = FullBag();
    std::vector<std::uint8_t> bytes = BinarySerializer::SerializeToBytes(*bag);
    // The save hook runs on the source object and the load hook on the new one, once each.
    EXPECT_EQ(bag->beforeSave, 1);
    std::unique_ptr<SerializableObj> loaded = BinarySerializer::DeSerializeFromBytes(bytes);
    auto* b = dynamic_cast<Bag*>(loaded.get());
    ASSERT_NE(b, nullptr);
    // Loading is what clears the new-data mark. Saving leaves it set on the source, as the next
    // line shows.
    EXPECT_FALSE(b->IsNewData());
    EXPECT_TRUE(bag->IsNewData());
    EXPECT_EQ(b->afterLoad, 1);
    EXPECT_EQ(b->flag, true);
    EXPECT_EQ(b->small, -128);
    EXPECT_EQ(b->big, bag->big);
    EXPECT_EQ(b->negative, bag->negative);
    EXPECT_EQ(b->ratio, 0.1f);
    EXPECT_EQ(b->precise, -1e300);
    EXPECT_EQ(b->text, bag->text);
    EXPECT_EQ(b->colour, Colour::Blue);
    EXPECT_EQ(b->numbers, bag->numbers);
    EXPECT_EQ(b->words, bag->words);
    EXPECT_EQ(b->table, bag->table);
    EXPECT_EQ(b->maybe, 42);
    auto* sword = dynamic_cast<Sword*>(b->item.get());
    ASSERT_NE(sword, nullptr) << "a nested object keeps its own class";
    EXPECT_EQ(sword->name, "edge");
    EXPECT_EQ(sword->edge, 3.25f);
    ASSERT_EQ(b->items.size(), 2u);
    EXPECT_EQ(b->items[0]->name, "first");
    // A null element keeps its place in the list rather than being dropped.
    EXPECT_EQ(b->items[1], nullptr);
}

/// Bytes of a "Hero" object with the given entries, as an older or newer build wrote them.
std::vector<std::uint8_t> HeroWith(const std::vector<std::pair<std::string, int>>& entries) {
    static const std::string type = "Hero";
    // The writer is handed references to these strings, so they are static and outlive it.
    // Reserving up front keeps earlier references valid while more names are pushed, as a
    // reallocation would move the strings. A second call clears the list, so a writer must be
    // finished by then.
    static std::vector<std::string> names;
    names.clear();
    names.reserve(entries.size());
    BinaryWriter w;
    // The entry count goes in before the entries, so it must equal the number of ManualEntry calls
    // that follow.
    w.BeginObject(type, static_cast<std::uint32_t>(entries.size()));
    for (const auto& [name, value] : entries) {
        names.push_back(name);
        w.ManualEntry(names.back());
        w.Int(value);
    }
    return w.Take();
}

TEST_F(Serializer, MarkedMembersAreStoredUnderTheirNames) {
    Hero h;
    h.hp = 5;
    h.level = 9;
    h.title = 3;
    // Set up before saving and loading, so that it catches the error logged when the stored title
    // finds no setter.
    LogCapture log;
    auto loaded = BinarySerializer::DeSerializeFromBytes(BinarySerializer::SerializeToBytes(h));
    auto* back = dynamic_cast<Hero*>(loaded.get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->hp, 5);
    EXPECT_EQ(back->level, 0) << "a deprecated member is not written";
    EXPECT_EQ(back->title, 0) << "a read-only property is written but cannot be set";
    EXPECT_TRUE(log.Contains("Can't set value to Title of:Hero", Engine::LogLevel::Error));

    struct Case {
        const char* name;
        std::vector<std::pair<std::string, int>> entries;
        int hp, level;
        std::size_t oldDataMessages;
    };
    // In the first row the deprecated "lv" is still read into level, giving 4 and one message
    // about old data. In the second the unknown entry comes first, so hp becomes 2 only if the
    // reader skips exactly that entry's value. The last row has no entries at all and is still a
    // valid object.
    const Case cases[] = {
        {"old file with the deprecated entry", {{"hp", 1}, {"lv", 4}}, 1, 4, 1},
        {"entry of a removed member is ignored", {{"gone", 7}, {"hp", 2}}, 2, 0, 0},
        {"missing entries keep defaults", {}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture lines;
        auto obj = BinarySerializer::DeSerializeFromBytes(HeroWith(c.entries));
        auto* hero = dynamic_cast<Hero*>(obj.get());
        ASSERT_NE(hero, nullptr);
        EXPECT_EQ(hero->hp, c.hp);
        EXPECT_EQ(hero->level, c.level);
        std::size_t old = 0;
        // Adds 1 for a line whose text and level both match, so a message logged twice would fail
        // the comparison below.
        for (const auto& l : lines.Lines()) old += l.Text == "读取旧数据 , Hero.lv " && l.Level == Engine::LogLevel::Info;
        EXPECT_EQ(old, c.oldDataMessages);
    }
}

TEST_F(Serializer, CorruptOrForeignDataIsAnErrorNeverAHalfObject) {
    // The one valid stream that the cut, trailing and newer variants are derived from, so each of
    // those differs from good data in a single respect.
    const std::vector<std::uint8_t> good = BinarySerializer::SerializeToBytes(*FullBag());
    // Every cut of a good file is refused.
    for (std::size_t n = 0; n < good.size(); ++n) {
        std::vector<std::uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_THROW(BinarySerializer::DeSerializeFromBytes(cut), Engine::FormatError) << "cut at " << n;
    }
    // Puts a valid header, the four magic letters and version 1, before a hand-built body, so that
    // a refusal comes from the body.
    auto withHeader = [](std::vector<std::uint8_t> body) {
        std::vector<std::uint8_t> b{'V', 'S', 'K', 'B', 1};
        b.insert(b.end(), body.begin(), body.end());
        return b;
    };
    // An unknown entry of a bag holding lists within lists.
    std::vector<std::uint8_t> deep =
        withHeader({BinaryFormat::Object, 0, 3, 'B', 'a', 'g', 1, 0, 0, 0, 0, 4, 'g', 'o', 'n', 'e'});
    // Each list holds one element, the next list, down to a single null 200 levels in. The entry
    // has no matching member, so the depth limit must hold even for data that is merely being
    // skipped.
    for (int i = 0; i < 200; ++i) deep.insert(deep.end(), {BinaryFormat::List, 1});
    deep.push_back(BinaryFormat::Null);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* says;
    };
    std::vector<std::uint8_t> trailing = good;
    trailing.push_back(0);
    std::vector<std::uint8_t> newer = good;
    // The version is the byte right after the four magic letters, at index 4.
    newer[4] = 9;
    // The last column is a fragment of the expected message. It shows that the intended check
    // refused the data, not some other check that happened to trip first.
    const Case cases[] = {
        {"no magic", {'X', 'S', 'K', 'B', 1, BinaryFormat::Null}, "magic"},
        {"newer version", newer, "version 9"},
        {"not an object", withHeader({BinaryFormat::Int, 2}), "not an object"},
        {"unregistered class", withHeader({BinaryFormat::Object, 0, 3, 'E', 'v', 'l', 0, 0, 0, 0}), "not registered"},
        {"huge entry count", withHeader({BinaryFormat::Object, 0, 3, 'B', 'a', 'g', 0xff, 0xff, 0xff, 0x7f}),
         "entries"},
        {"huge text", withHeader({BinaryFormat::Object, 0, 0xff, 0xff, 0xff, 0xff, 0x0f}), "bytes"},
        {"name reference out of range", withHeader({BinaryFormat::Object, 5}), "reference"},
        {"nesting too deep", deep, "deeper"},
        {"bytes after the object", trailing, "follow"},
        {"unknown tag", withHeader({0x7f}), "tag"},
        {"varint too long", withHeader({BinaryFormat::Object, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 1}),
         "64 bits"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Caught by hand instead of with EXPECT_THROW because the message matters too. An
        // exception of another type is not caught here and fails the test.
        try {
            BinarySerializer::DeSerializeFromBytes(c.bytes);
            ADD_FAILURE() << "accepted";
        } catch (const Engine::FormatError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

TEST_F(Serializer, StoredValuesMustFitTheirMembers) {
    // Static, so the table can keep pointers to the names and the last lambda can use type without
    // capturing it.
    static const std::string type = "Bag", small = "small", text = "text", item = "item";
    struct Case {
        const char* name;
        const std::string* entry;
        std::function<void(BinaryWriter&)> value;
    };
    // No conversion is attempted: 1000 does not fit small, the text "5" is not taken as a number,
    // nor a number as text. In the last row a Bag is well formed and registered, but it is not a
    // class that item can hold.
    const Case cases[] = {
        {"number too large", &small, [](BinaryWriter& w) { w.Int(1000); }},
        {"text for a number", &small, [](BinaryWriter& w) { w.Text("5"); }},
        {"number for a text", &text, [](BinaryWriter& w) { w.Int(5); }},
        {"object of the wrong class", &item, [](BinaryWriter& w) { w.BeginObject(type, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BinaryWriter w;
        w.BeginObject(type, 1);
        w.ManualEntry(*c.entry);
        c.value(w);
        EXPECT_THROW(BinarySerializer::DeSerializeFromBytes(w.Take()), Engine::FormatError);
    }
}

TEST_F(Serializer, FilesAreReplacedWholeAndMissingOnesLoadAsNone) {
    TempFolder tmp;
    const auto path = tmp.Path() / "deep" / "folder" / "bag.data";
    EXPECT_EQ(BinarySerializer::LoadFromFile(path), nullptr);
    EXPECT_EQ(BinarySerializer::LoadFromFile(""), nullptr);

    BinarySerializer::SaveToFile(nullptr, path);
    EXPECT_FALSE(std::filesystem::exists(path.parent_path())) << "nothing to save makes no folder";

    auto bag = FullBag();
    // The first save has to create both missing folders, the second replaces an existing file.
    BinarySerializer::SaveToFile(bag.get(), path);
    bag->text = "second";
    BinarySerializer::SaveToFile(bag.get(), path);
    auto loaded = BinarySerializer::LoadFromFile(path);
    EXPECT_EQ(dynamic_cast<Bag&>(*loaded).text, "second");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(path.parent_path()), {}), 1) << "no temporary file left";

    // Leaves just the magic, with no version after it, so loading fails on the content while the
    // file itself opens well.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << "VSKB";
    try {
        BinarySerializer::LoadFromFile(path);
        ADD_FAILURE() << "accepted";
    } catch (const Engine::FormatError& e) {
        EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos) << "the error names the file";
    }
}

TEST_F(Serializer, AsyncSavesLandInOrderAndAsyncLoadsResumeOnTheMainThread) {
    TempFolder tmp;
    const auto path = tmp.Path() / "bag.data";
    auto bag = FullBag();
    // Each call stores the state of the bag at that moment, so changing it right afterwards is
    // fine. The last snapshot holds 19, and neither an earlier number nor the later 99 may end up
    // in the file.
    for (int i = 0; i < 20; ++i) {
        bag->numbers = {i};
        BinarySerializer::SaveToFileAsync(bag.get(), path);
    }
    bag->numbers = {99};  // changed after the last save: that snapshot was taken already
    Engine::SaveWriter::Instance().Flush();
    auto task = BinarySerializer::LoadDataAsync(path);
    // Waiting for the pool finishes the background part, but the result is delivered through the
    // main thread's queue. Without running that queue the task would never become done.
    Engine::TaskPool::Default().WaitIdle();
    while (!task.IsDone()) Engine::MainThreadQueue::Main().RunPending();
    EXPECT_EQ(dynamic_cast<Bag&>(*task.Get()).numbers, std::vector<int>{19});

    // Three bytes cannot even hold the magic. The error does not escape from this call; the task
    // keeps it and throws it from Get.
    auto failing = BinarySerializer::DeSerializeFromBytesAsync({1, 2, 3});
    Engine::TaskPool::Default().WaitIdle();
    while (!failing.IsDone()) Engine::MainThreadQueue::Main().RunPending();
    EXPECT_TRUE(failing.IsFaulted());
    EXPECT_THROW(failing.Get(), Engine::FormatError);
}

TEST_F(Serializer, QueuedSavesOfSeveralFilesEachLandTheNewestAndASaveNowIsNeverUndone) {
    TempFolder tmp;
    auto bag = FullBag();
    {
        // While this lives, queued saves are held back. Thirty saves over three files then
        // collapse to the newest of each: 27 for bag0, 28 for bag1, 29 for bag2.
        PausedWriter paused;
        for (int i = 0; i < 30; ++i) {
            bag->numbers = {i};
            BinarySerializer::SaveToFileAsync(bag.get(), tmp.Path() / ("bag" + std::to_string(i % 3) + ".data"));
        }
        bag->numbers = {100};
        // Saving at once writes the file even while the queue is held, and removes the entry
        // waiting for the same path, so two of the three stay pending. Were it kept, 27 would
        // later overwrite 100.
        BinarySerializer::SaveToFile(bag.get(), tmp.Path() / "bag0.data");  // newer than bag0's queued 27
        EXPECT_EQ(Engine::SaveWriter::Instance().Pending(), 2u) << "bag0's older queued save was dropped";
    }
    // Comes after the inner scope, since the paused writer has to be released before a flush can
    // get through.
    Engine::SaveWriter::Instance().Flush();
    const int newest[] = {100, 28, 29};
    for (int f = 0; f < 3; ++f) {
        auto loaded = BinarySerializer::LoadFromFile(tmp.Path() / ("bag" + std::to_string(f) + ".data"));
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(dynamic_cast<Bag&>(*loaded).numbers, std::vector<int>{newest[f]}) << f;
    }
}

TEST_F(Serializer, AFailedQueuedSaveIsLoggedWithItsFileAndTheNextOneLands) {
    TempFolder tmp;
    // A plain file stands where the save needs a folder, so creating the folder fails whatever
    // rights the user has.
    const auto blocker = tmp.Path() / "GameData";
    std::ofstream(blocker) << "a file where the folder should be";
    const auto path = blocker / "bag.data";
    auto bag = FullBag();
    // The count runs on across tests, so just the increase is compared.
    const std::uint64_t failures = Engine::SaveWriter::Instance().FailureCount();
    {
        LogCapture log;
        BinarySerializer::SaveToFileAsync(bag.get(), path);
        // The failure must not be thrown from here or from the call that queued the save. It is
        // logged and remembered as the last error instead.
        Engine::SaveWriter::Instance().Flush();
        EXPECT_TRUE(log.Contains(path.string(), Engine::LogLevel::Error)) << log.Joined();
        EXPECT_TRUE(log.Contains("Not a directory", Engine::LogLevel::Error)) << log.Joined();
    }
    EXPECT_EQ(Engine::SaveWriter::Instance().FailureCount(), failures + 1);
    ASSERT_TRUE(Engine::SaveWriter::Instance().LastError().has_value());
    EXPECT_EQ(Engine::SaveWriter::Instance().LastError()->Path, path);
    EXPECT_THROW(BinarySerializer::SaveToFile(bag.get(), path), Engine::Error) << "a save now throws instead";

    // With the obstacle gone the same path works again, so one failure does not block later saves.
    std::filesystem::remove(blocker);
    BinarySerializer::SaveToFileAsync(bag.get(), path);
    Engine::SaveWriter::Instance().Flush();
    EXPECT_NE(BinarySerializer::LoadFromFile(path), nullptr);
}

TEST_F(Serializer, SavingAnUnregisteredClassIsRefused) {
    // Known to the compiler but never registered, so there is no name to store it under.
    struct Stray : SerializableObj {};
    Stray s;
    EXPECT_THROW(BinarySerializer::SerializeToBytes(s), Engine::InvalidOperationError);
}

}  // namespace
