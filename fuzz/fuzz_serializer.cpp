// Decoding arbitrary bytes as saved data: the only way out is FormatError (no crash, no
// unbounded allocation), and whatever decodes encodes to bytes that decode to the same bytes.
#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "framework/event/ReactiveValue.h"
#include "framework/serialize/BinarySerializer.h"
#include "framework/serialize/SerializeTable.h"
#include "fuzz/FuzzCheck.h"

#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <vector>

using Fuzz::Check;

namespace {

using namespace Vesk::Serialize;

// The smallest object of the set: a number, a text and a float, held by FuzzNode both in a list
// and in a single pointer.
struct FuzzLeaf : SerializableObj {
    std::int32_t n = 0;
    std::string s;
    float f = 0;
    static void DescribeSerialize(SerializeTable<FuzzLeaf>& t) {
        t.Field(&FuzzLeaf::n, {"n"}).Field(&FuzzLeaf::s, {"s"}).Field(&FuzzLeaf::f, {"f"});
    }
};

// Gathers many field shapes in one type: owned objects in a vector, a map, packed bits, an
// optional, a reactive value and a property reached through functions.
struct FuzzNode : SerializableObj {
    std::vector<std::unique_ptr<FuzzLeaf>> leaves;
    std::map<std::string, std::int64_t> table;
    // A node may own another node, so the input can nest objects instead of describing only flat
    // ones.
    std::unique_ptr<FuzzNode> next;
    std::vector<bool> bits;
    std::optional<double> maybe;
    std::uint8_t small = 0;
    Vesk::Event::ReactiveValue<int> rv;
    // Reached through a getter and a setter instead of a member pointer, and marked with the same
    // flag as retired.
    int old = 0;
    std::unique_ptr<FuzzLeaf> retired;  // deprecated: read from old files, never written
    static void DescribeSerialize(SerializeTable<FuzzNode>& t) {
        t.Field(&FuzzNode::leaves, {"leaves"})
            .Field(&FuzzNode::table, {"table"})
            .Field(&FuzzNode::next, {"next"})
            .Field(&FuzzNode::bits, {"bits"})
            .Field(&FuzzNode::maybe, {"maybe"})
            .Field(&FuzzNode::small, {"small"})
            .Field(&FuzzNode::rv, {"rv"})
            .Field(&FuzzNode::retired, {"retired", true})
            .Property<int>("Old", [](const FuzzNode& n) { return n.old; }, [](FuzzNode& n, int v) { n.old = v; },
                           {"old", true});
    }
};

// Derives from FuzzLeaf, so a pointer declared for the base can hold it. Its table names the base
// instead of listing n, s and f again.
struct FuzzSpecialLeaf : FuzzLeaf {
    std::vector<std::string> words;
    static void DescribeSerialize(SerializeTable<FuzzSpecialLeaf>& t) {
        t.Base<FuzzLeaf>().Field(&FuzzSpecialLeaf::words, {"words"});
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    // The initialiser of a local static runs on the first input only, so the types are registered
    // once per process and before anything is decoded.
    static const bool registered = [] {
        RegisterSerializable<FuzzLeaf>("FuzzLeaf");
        RegisterSerializable<FuzzNode>("FuzzNode");
        RegisterSerializable<FuzzSpecialLeaf>("FuzzSpecialLeaf");
        Engine::Log::SetConsoleLevel(Engine::LogLevel::Fatal);
        return true;
    }();
    (void)registered;
    std::unique_ptr<SerializableObj> obj;
    // Only this first decode may fail. The second one below stands outside the try, so a
    // FormatError on the serializer's own output ends the run.
    try {
        obj = BinarySerializer::DeSerializeFromBytes({data, size});
    } catch (const Engine::FormatError&) {
        return 0;
    }
    Check(obj != nullptr);
    // The first encoding, not the input, is the reference: retired fields may be present in the
    // input but are not written back.
    std::vector<std::uint8_t> once = BinarySerializer::SerializeToBytes(*obj);
    std::unique_ptr<SerializableObj> again = BinarySerializer::DeSerializeFromBytes(once);
    // Comparing bytes needs no equality operator on the types and also works when a float is NaN,
    // which would not equal itself.
    Check(BinarySerializer::SerializeToBytes(*again) == once);
    return 0;
}
