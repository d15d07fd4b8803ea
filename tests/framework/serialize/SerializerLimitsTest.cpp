// Saves that always load again: the writer refuses whatever the reader would, names are
// kept by their text, and reading never trusts a stored count or a name's address.
#include "engine/core/Error.h"
#include "framework/serialize/BinarySerializer.h"
#include "tests/framework/serialize/SaveFixtures.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <cstdlib>

using namespace Vesk::Serialize;
using namespace SaveFixtures;
using TestSupport::LogCapture;

namespace SerializerLimitsTests {

// A fixed seed and a modest count, unless RC_PARAMS says otherwise.
[[maybe_unused]] const bool RapidCheckSeeded = [] { return setenv("RC_PARAMS", "seed=20261224 max_success=100", 0) == 0; }();

/// A value with a hand-written traits: an object of literal names (temporaries).
struct AVec {
    float x = 0, y = 0;
    bool operator==(const AVec&) const = default;
};
/// A hand-written object whose entry names are built in a loop.
struct Row {
    std::vector<int> cells;
    bool operator==(const Row&) const = default;
};

}  // namespace SerializerLimitsTests

// Specialised outside the test namespace and ahead of Node, since a specialization has to be
// declared before the first use that would instantiate it.
template <>
struct Vesk::Serialize::ValueTraits<SerializerLimitsTests::AVec> {
    static void Write(BinaryWriter& w, const SerializerLimitsTests::AVec& v) {
        // The declared 2 must match the entries that follow, each a name and then one value. Every
        // name here is a temporary gone at the end of its statement, so the next one may sit at
        // the same address with other text.
        w.BeginObject(std::string("AVec"), 2);
        w.ManualEntry(std::string("xcoord"));
        w.Float(v.x);
        w.ManualEntry(std::string("ycoord"));
        w.Float(v.y);
    }
    // The caller has already consumed the tag, so reading starts at the type name.
    static void Read(BinaryReader& r, SerializerLimitsTests::AVec& v, std::uint8_t tag) {
        if (tag != BinaryFormat::Object) r.Fail("not a vector");
        // Counts this object as one level of depth for as long as the guard lives, so it comes
        // before anything inside is read.
        BinaryReader::Nest nest(r);
        if (r.NameRef() != "AVec") r.Fail("not a vector");
        // Entries are matched by name and not by position: x and y may come in either order, and a
        // member whose entry is absent keeps its value.
        for (std::uint32_t n = r.EntryCount(); n > 0; --n) {
            const std::string& name = r.NameRef();
            // The comma expression ends in v.x only to give all three arms the same type, a float
            // lvalue that slot can bind to; Fail is called first.
            float& slot = name == "xcoord" ? v.x : name == "ycoord" ? v.y : (r.Fail("unknown entry " + name), v.x);
            // r.Tag() is evaluated before Read's body runs, so the tag is taken from the input
            // ahead of the value it describes.
            ValueTraits<float>::Read(r, slot, r.Tag());
        }
    }
};

template <>
struct Vesk::Serialize::ValueTraits<SerializerLimitsTests::Row> {
    static void Write(BinaryWriter& w, const SerializerLimitsTests::Row& v) {
        // The count is fixed before any entry is written: cells {7, 8, 9, 10} declare 4 and then
        // write cell0 to cell3.
        w.BeginObject("Row", static_cast<std::uint32_t>(v.cells.size()));
        for (std::size_t i = 0; i < v.cells.size(); ++i) {
            std::string name = "cell" + std::to_string(i);  // one local, one address, each time
            w.ManualEntry(name);
            w.Int(v.cells[i]);
        }
    }
    static void Read(BinaryReader& r, SerializerLimitsTests::Row& v, std::uint8_t tag) {
        if (tag != BinaryFormat::Object) r.Fail("not a row");
        BinaryReader::Nest nest(r);
        // The type name has to be consumed although nothing compares it, or EntryCount would start
        // reading in its bytes.
        r.NameRef();
        // Reading appends, so a row that already holds cells is emptied first.
        v.cells.clear();
        for (std::uint32_t n = r.EntryCount(), i = 0; i < n; ++i) {
            // Builds the expected name again from the position, so the third entry must be
            // "cell2". A writer that confused the names by address would be caught here.
            if (r.NameRef() != "cell" + std::to_string(i)) r.Fail("cells out of order");
            ValueTraits<int>::Read(r, v.cells.emplace_back(), r.Tag());
        }
    }
};

namespace SerializerLimitsTests {

/// A tree node with every kind of container.
struct Node : SerializableObj {
    std::int32_t number = 0;
    std::string text;
    std::vector<std::unique_ptr<Node>> kids;
    std::map<std::string, std::vector<int>> table;
    std::vector<AVec> points;
    Row row;
    static void DescribeSerialize(SerializeTable<Node>& t) {
        t.Field(&Node::number, {"number"})
            .Field(&Node::text, {"text"})
            .Field(&Node::kids, {"kids"})
            .Field(&Node::table, {"table"})
            .Field(&Node::points, {"points"})
            .Field(&Node::row, {"row"});
    }
};

// Compares children by content, because comparing the unique_ptrs would compare addresses. The
// size check comes first and keeps the index loop inside b.kids. A null child makes two trees
// differ, even when both have it.
bool Same(const Node& a, const Node& b) {
    if (a.number != b.number || a.text != b.text || a.table != b.table || a.points != b.points || a.row != b.row ||
        a.kids.size() != b.kids.size())
        return false;
    for (std::size_t i = 0; i < a.kids.size(); ++i)
        if (!a.kids[i] || !b.kids[i] || !Same(*a.kids[i], *b.kids[i])) return false;
    return true;
}

/// Levels the reader nests through for `n`: each object, list and map is one.
int Levels(const Node& n) {
    int kids = 0;
    // Dereferences every child, so a tree handed to Levels must hold no null pointers.
    for (const auto& k : n.kids) kids = std::max(kids, Levels(*k));
    // An empty map is one level; a filled one adds the lists inside it. The same goes for points,
    // whose items are objects.
    const int table = n.table.empty() ? 1 : 2;
    const int points = n.points.empty() ? 1 : 2;
    // One for the node itself plus its deepest member; the 1 + kids counts the list around the
    // children, and the last 1 is the row. A bare node gives 1 + 1 = 2, a node with points 1 + 2 =
    // 3, and each further parent adds 2.
    return 1 + std::max({1 + kids, table, points, 1});
}

/// A chain of `depth` nodes, one child each.
std::unique_ptr<Node> Chain(int depth) {
    auto root = std::make_unique<Node>();
    // Follows the newest node, while root keeps ownership of the whole chain. A depth of 1 skips
    // the loop and leaves a single node.
    Node* at = root.get();
    for (int i = 1; i < depth; ++i) at = at->kids.emplace_back(std::make_unique<Node>()).get();
    return root;
}

/// An old file's holder whose deprecated member holds an object.
struct Holder : SerializableObj {
    std::unique_ptr<Bag> old;
    int keep = 0;
    static void DescribeSerialize(SerializeTable<Holder>& t) {
        // The true marks old as deprecated: a stored value is still loaded into it, and the load
        // leaves a notice in the log.
        t.Field(&Holder::old, {"old", true}).Field(&Holder::keep, {"keep"});
    }
};

/// A list item far larger than its stored form.
struct Big {
    char data[1 << 16] = {};
};

}  // namespace SerializerLimitsTests

template <>
struct Vesk::Serialize::ValueTraits<SerializerLimitsTests::Big> {
    // Write and Read do not mirror each other: a Null is written, but only an Int is accepted. A
    // list of Null bytes therefore fails at its first item, which the stored-count test relies on.
    static void Write(BinaryWriter& w, const SerializerLimitsTests::Big&) { w.Null(); }
    static void Read(BinaryReader& r, SerializerLimitsTests::Big&, std::uint8_t tag) {
        if (tag != BinaryFormat::Int) r.Fail("not a big item");
        r.Int();
    }
};

namespace SerializerLimitsTests {

struct Bigs : SerializableObj {
    std::vector<Big> items;
    static void DescribeSerialize(SerializeTable<Bigs>& t) { t.Field(&Bigs::items, {"items"}); }
};

class SerializerLimits : public ::testing::Test {
protected:
    // Runs before each test, so the same types are registered again and again under the same names
    // within one process.
    void SetUp() override {
        RegisterFixtures();
        RegisterSerializable<Node>("Node");
        RegisterSerializable<Holder>("Holder");
        RegisterSerializable<Bigs>("Bigs");
    }
};

TEST_F(SerializerLimits, AnOldFileWhoseDeprecatedMemberHoldsAnObjectLoads) {
    // Lays the object out entry by entry through the writer, so the stored form is fixed here and
    // does not depend on how Holder itself would be saved.
    BinaryWriter w;
    w.BeginObject("Holder", 2);
    w.ManualEntry("old");
    w.Object(*FullBag());  // many names after "old": the reader's name table grows
    w.ManualEntry("keep");
    w.Int(5);
    // Has to exist before the load, since the notice about the old member is logged during it.
    LogCapture log;
    auto loaded = BinarySerializer::DeSerializeFromBytes(w.Take());
    auto* h = dynamic_cast<Holder*>(loaded.get());
    ASSERT_NE(h, nullptr);
    ASSERT_NE(h->old, nullptr);
    EXPECT_EQ(h->old->words, (std::vector<std::string>{"", "two"}));
    EXPECT_EQ(h->keep, 5);
    EXPECT_TRUE(log.Contains("读取旧数据 , Holder.old ", Engine::LogLevel::Info));
}

TEST_F(SerializerLimits, TheWriterRefusesATreeTheReaderWouldRefuse) {
    // Each node through a list of pointers is two levels: 32 nodes are 64, 33 are past it.
    auto fits = Chain(32);
    // Pins the helper to the limit first: if Levels miscounted, the random test below would draw
    // its line in the wrong place.
    ASSERT_EQ(Levels(*fits), 64);
    auto back = BinarySerializer::DeSerializeFromBytes(BinarySerializer::SerializeToBytes(*fits));
    EXPECT_TRUE(Same(*fits, dynamic_cast<Node&>(*back)));
    auto deep = Chain(33);
    // Written as try and catch because the message is checked as well as the type; ADD_FAILURE is
    // reached only if nothing was thrown.
    try {
        BinarySerializer::SerializeToBytes(*deep);
        ADD_FAILURE() << "a save that no load accepts was written";
    } catch (const Engine::InvalidOperationError& e) {
        EXPECT_NE(std::string(e.what()).find("deeper than 64"), std::string::npos) << e.what();
    }
}

TEST_F(SerializerLimits, HandWrittenStructureMustMatchWhatItDeclares) {
    // Each case misuses a writer in one way, and says is a fragment the error message must
    // contain, so an error for some other reason does not pass.
    struct Case {
        const char* name;
        std::function<void(BinaryWriter&)> write;
        const char* says;
    };
    const Case cases[] = {
        {"too many list items", [](BinaryWriter& w) { w.BeginList(BinaryFormat::MaxCount + 1); }, "items"},
        {"too many map pairs", [](BinaryWriter& w) { w.BeginMap(BinaryFormat::MaxCount + 1); }, "pairs"},
        {"value without a name",
         [](BinaryWriter& w) {
             w.BeginObject("Item", 1);
             w.Int(1);
         },
         "entry name"},
        {"two names in a row",
         [](BinaryWriter& w) {
             w.BeginObject("Item", 2);
             w.ManualEntry("name");
             w.ManualEntry("count");
         },
         "value is due"},
        {"more entries than declared",
         [](BinaryWriter& w) {
             // With no entries declared the object is complete as soon as it begins, so the name
             // that follows belongs to no open object.
             w.BeginObject("Item", 0);
             w.ManualEntry("name");
         },
         "outside an object"},
        {"fewer values than declared",
         [](BinaryWriter& w) {
             // No single call here is wrong: the list was promised two items and got one, which
             // shows only when Take asks for the finished bytes.
             w.BeginObject("Item", 1);
             w.ManualEntry("count");
             w.BeginList(2);
             w.Int(1);
             w.Take();
         },
         "owes"},
        {"nothing written", [](BinaryWriter& w) { w.Take(); }, "nothing"},
        {"lists nested too deep",
         [](BinaryWriter& w) {
             w.BeginObject("Item", 1);
             w.ManualEntry("count");
             // The object is level 1 and the lists are 2 to 65, so the last BeginList is the one
             // that passes the limit of 64.
             for (int i = 0; i < 64; ++i) w.BeginList(1);
         },
         "deeper"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new writer for each case, as the previous one was left in the middle of its structure.
        BinaryWriter w;
        try {
            c.write(w);
            ADD_FAILURE() << "accepted";
        } catch (const Engine::InvalidOperationError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

TEST_F(SerializerLimits, NamesAreKeptByTheirTextNotTheirAddress) {
    // Two points repeat the same temporary names, and four cells build theirs in one reused local.
    // If names were told apart by address, cell1 could be stored as cell0 and Row's Read would
    // refuse it.
    Node n;
    n.points = {{1.5f, -2.0f}, {3.0f, 4.0f}};
    n.row.cells = {7, 8, 9, 10};
    auto back = BinarySerializer::DeSerializeFromBytes(BinarySerializer::SerializeToBytes(n));
    auto& node = dynamic_cast<Node&>(*back);
    EXPECT_EQ(node.points, n.points);
    EXPECT_EQ(node.row, n.row);
}

TEST_F(SerializerLimits, AStoredCountReservesNoMoreThanItsItemsNeed) {
    // A million list items claimed, each a one-byte value: a million of a 64 KiB type would
    // ask for 64 GB before the first item is read. Only FormatError may come out.
    std::vector<std::uint8_t> bytes{'V', 'S', 'K', 'B', 1, BinaryFormat::Object, 0, 4, 'B', 'i', 'g', 's', 1, 0, 0, 0,
                                    0, 5, 'i', 't', 'e', 'm', 's', BinaryFormat::List, 0xc0, 0x84, 0x3d};
    // Supplies a byte for every item claimed, so comparing the count with the bytes left finds
    // nothing wrong and the reader goes on to making room for the items.
    bytes.resize(bytes.size() + 1'000'000, BinaryFormat::Null);
    // The expected error comes from the first Null item, which Big's Read refuses. An allocation
    // failure is another exception type and would fail the test.
    EXPECT_THROW(BinarySerializer::DeSerializeFromBytes(bytes), Engine::FormatError);
}

/// A random tree of up to `depth` nodes down its first branch, with side leaves.
rc::Gen<std::unique_ptr<Node>> GenNode(int depth) {
    // The body draws its values with * while the generator runs, which is after GenNode has
    // returned, so depth is captured by value.
    return rc::gen::exec([depth] {
        auto n = std::make_unique<Node>();
        n->number = *rc::gen::arbitrary<std::int32_t>();
        n->text = *rc::gen::container<std::string>(rc::gen::arbitrary<char>());
        // The smaller size keeps keys and lists short; a tree has dozens of nodes and each one
        // draws a table.
        n->table = *rc::gen::container<std::map<std::string, std::vector<int>>>(
            rc::gen::resize(4, rc::gen::arbitrary<std::string>()), rc::gen::resize(4, rc::gen::arbitrary<std::vector<int>>()));
        // The upper bound is excluded, so a node gets 0 to 2 points. Coordinates are whole eighths
        // from -500 to 499.875, which a float holds exactly.
        const int points = *rc::gen::inRange(0, 3);
        for (int i = 0; i < points; ++i)
            n->points.push_back({*rc::gen::inRange(-4000, 4000) / 8.0f, *rc::gen::inRange(-4000, 4000) / 8.0f});
        n->row.cells = *rc::gen::resize(6, rc::gen::arbitrary<std::vector<int>>());
        if (depth > 1) n->kids.push_back(*GenNode(depth - 1));
        // Draws 0 or 1. GenNode(1) comes through here as well, so a side leaf can carry a leaf of
        // its own; depth alone does not tell how deep a tree is, and the property asks Levels.
        const int leaves = *rc::gen::inRange(0, 2);
        for (int i = 0; i < leaves; ++i) n->kids.push_back(*GenNode(1));
        return n;
    });
}

RC_GTEST_FIXTURE_PROP(SerializerLimits, EveryTreeTheWriterAcceptsReadsBackEqualAndNoOtherIsWritten, ()) {
    // Lengths 1 to 40 lie on both sides of the limit: 32 bare nodes just fit in 64 levels, while
    // 40 need at least 80.
    static const std::vector<int> depths = [] {
        std::vector<int> d(40);
        for (int i = 0; i < 40; ++i) d[i] = i + 1;
        return d;
    }();
    const int depth = *rc::gen::elementOf(depths);  // evenly, whatever the size
    const std::unique_ptr<Node> tree = *GenNode(depth);
    // Levels predicts the outcome apart from the serializer, so both mistakes are caught: refusing
    // a tree that fits and writing one that does not.
    const int levels = Levels(*tree);
    if (levels <= BinaryFormat::MaxDepth) {
        const std::vector<std::uint8_t> bytes = BinarySerializer::SerializeToBytes(*tree);
        auto back = BinarySerializer::DeSerializeFromBytes(bytes);
        auto* node = dynamic_cast<Node*>(back.get());
        RC_ASSERT(node != nullptr);
        RC_ASSERT(Same(*tree, *node));
    } else {
        RC_ASSERT_THROWS_AS(BinarySerializer::SerializeToBytes(*tree), Engine::InvalidOperationError);
    }
    // Shows in RapidCheck's report how the runs were split, so a change that leaves one side
    // untested can be noticed.
    RC_TAG(levels <= BinaryFormat::MaxDepth ? "within the limits" : "past the limits");
}

}  // namespace SerializerLimitsTests
