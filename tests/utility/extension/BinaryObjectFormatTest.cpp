/*
 * Checks the binary object format from both ends: values and registered objects are written and
 * read back, and bytes that are cut, extended or built by hand must be refused. The kind of error
 * matters. Sound bytes that hold another type are an invalid cast, damaged bytes are a format
 * error, and values that cannot be written fail while writing. Objects go through the field tables
 * of the type registry, so a test that uses them calls Register first. Two helpers put together
 * raw object bytes, including ones with wrong counts or unknown names.
 */
#include "utility/extension/BinaryObjectFormat.h"
#include "utility/extension/ByteExtension.h"
#include "utility/extension/Decimal.h"

#include "engine/core/TypeBuilder.h"
#include "engine/core/Vec2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace BF = Orlo::Extension::BinaryObjectFormat;
namespace BE = Orlo::Extension::ByteExtension;
using Orlo::Extension::Decimal;

namespace {

// Mixes numbers, text, a truth value and two kinds of list, so that one object exercises many
// field kinds.
struct Sample : Engine::Object {
    int32_t Count = 0;
    float Ratio = 0;
    std::string Name;
    std::vector<int64_t> Ids;
    bool Flag = false;
    std::vector<std::string> Tags;
};
struct SampleChild : Sample {
    double Extra = 0;
};
struct Other : Engine::Object {
    int32_t Value = 0;
};
struct Shadowing : Other {
    int32_t Value = 0;  // hides the base's field of the same name
};
// Can be registered but not written, because the format does not take its Vec2 field.
struct Placed : Engine::Object {
    Engine::Vec2 Where;
};

void Register() {
    // The initialiser of a local static runs once, so each test can call Register, in any order or
    // alone, without registering the types twice.
    static const bool once = [] {
        Engine::RegisterType<Sample>("BinarySample")
            .Field("Count", &Sample::Count)
            .Field("Ratio", &Sample::Ratio)
            .Field("Name", &Sample::Name)
            .Field("Ids", &Sample::Ids)
            .Field("Flag", &Sample::Flag)
            .Field("Tags", &Sample::Tags);
        // Naming the base is what brings the inherited fields into the bytes and lets the object
        // be read as a Sample.
        Engine::RegisterType<SampleChild>("BinarySampleChild").Base<Sample>().Field("Extra", &SampleChild::Extra);
        Engine::RegisterType<Other>("BinaryOther").Field("Value", &Other::Value);
        // Two fields called Value now exist in one chain of types, and both have to keep their own
        // value.
        Engine::RegisterType<Shadowing>("BinaryShadowing").Base<Other>().Field("Value", &Shadowing::Value);
        Engine::RegisterType<Placed>("BinaryPlaced").Field("Where", &Placed::Where);
        return true;
    }();
    (void)once;
}

void Fill(SampleChild& s) {
    s.Count = -7;
    s.Ratio = 0.25f;
    // The explicit length keeps the zero byte; without it the string would end after the h. The
    // last two bytes are one UTF-8 letter.
    s.Name = std::string("h\0\xC3\xA9", 4);
    s.Ids = {1, -2, std::numeric_limits<int64_t>::min()};
    s.Flag = true;
    s.Tags = {"", "b"};
    // Far outside the range of float, so a detour through float would be noticed.
    s.Extra = 1e300;
}

// The header and an object whose single field is given raw.
std::vector<uint8_t> ObjectBytes(const std::string& type, const std::vector<uint8_t>& fields, uint32_t count) {
    // Magic, version 1 and the kind of an object, followed by the type name with its length, the
    // field count and the fields. The count is passed separately from the fields, so a caller can
    // make it disagree with them.
    std::vector<uint8_t> b = {'O', 'R', 'B', 'F', 1, 0x20};
    // Copies the four bytes as they lie in memory, which gives the low byte first on a
    // little-endian machine.
    auto length = [&b](uint32_t n) { b.insert(b.end(), reinterpret_cast<uint8_t*>(&n), reinterpret_cast<uint8_t*>(&n) + 4); };
    length(static_cast<uint32_t>(type.size()));
    b.insert(b.end(), type.begin(), type.end());
    length(count);
    b.insert(b.end(), fields.begin(), fields.end());
    return b;
}
std::vector<uint8_t> Field(const std::string& name, std::vector<uint8_t> tagged) {
    // Only the low byte of the length is filled in, so names must stay under 256 characters. The
    // tagged bytes are a kind followed by its value.
    std::vector<uint8_t> b = {static_cast<uint8_t>(name.size()), 0, 0, 0};
    b.insert(b.end(), name.begin(), name.end());
    b.insert(b.end(), tagged.begin(), tagged.end());
    return b;
}

}  // namespace

TEST(BinaryObjectFormat, ValuesRoundTrip) {
    EXPECT_EQ(BE::ToType<int32_t>(BF::ToBytes(int32_t{-7})), -7);
    EXPECT_EQ(BE::ToType<uint64_t>(BF::ToBytes(std::numeric_limits<uint64_t>::max())), std::numeric_limits<uint64_t>::max());
    EXPECT_EQ(BE::ToType<int8_t>(BF::ToBytes(int8_t{-128})), -128);
    EXPECT_TRUE(BE::ToType<bool>(BF::ToBytes(true)));
    // NaN is not equal to itself, so the usual comparison cannot be used.
    EXPECT_TRUE(std::isnan(BE::ToType<float>(BF::ToBytes(std::numeric_limits<float>::quiet_NaN()))));
    EXPECT_EQ(BE::ToType<double>(BF::ToBytes(-0.1)), -0.1);
    // Five bytes with a zero in the middle and a three-byte UTF-8 character; the text must not end
    // at the zero.
    const std::string text("a\0\xE2\x82\xAC", 5);
    EXPECT_EQ(BE::ToType<std::string>(BF::ToBytes(text)), text);
    EXPECT_EQ(BE::ToType<std::vector<int32_t>>(BF::ToBytes(std::vector<int32_t>{3, -1})), (std::vector<int32_t>{3, -1}));
    EXPECT_EQ(BE::ToType<std::vector<std::string>>(BF::ToBytes(std::vector<std::string>{"x", ""})),
              (std::vector<std::string>{"x", ""}));
    EXPECT_TRUE(BE::ToType<std::vector<bool>>(BF::ToBytes(std::vector<bool>{})).empty());
    // All 96 bits of the digits are set here, with three decimal places and a minus sign.
    // Comparing as text also checks the places.
    EXPECT_EQ(BE::ToType<Decimal>(BF::ToBytes(Decimal::Parse("-79228162514264337593543950.335"))).ToString(),
              "-79228162514264337593543950.335");
    // As a value of its own a Vec2 is a bad argument; inside a registered object, as in Placed, it
    // is an invalid operation instead.
    EXPECT_THROW(BF::ToBytes(Engine::Vec2{}), Engine::ArgumentError);
}

TEST(BinaryObjectFormat, RegisteredObjectsRoundTripWithTheirBaseFields) {
    Register();
    SampleChild original;
    Fill(original);
    const std::vector<uint8_t> bytes = BF::ToBytes(original);
    // Objects come back as an owning pointer, whereas plain values are returned directly.
    std::unique_ptr<SampleChild> copy = BE::ToType<SampleChild>(bytes);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Count, -7);
    EXPECT_EQ(copy->Ratio, 0.25f);
    EXPECT_EQ(copy->Name, original.Name);
    EXPECT_EQ(copy->Ids, original.Ids);
    EXPECT_TRUE(copy->Flag);
    EXPECT_EQ(copy->Tags, original.Tags);
    EXPECT_EQ(copy->Extra, 1e300);
    // Read as its base type it is still the derived object.
    std::unique_ptr<Sample> asBase = BE::ToType<Sample>(bytes);
    // The bytes name the real type, so the reader builds that one and not the type asked for.
    EXPECT_NE(dynamic_cast<SampleChild*>(asBase.get()), nullptr);
    EXPECT_THROW(BF::ToBytes(Placed{}), Engine::InvalidOperationError);

    Shadowing both;
    // Different values in the two fields show whether one overwrites the other.
    both.Other::Value = 1;
    both.Value = 2;
    std::unique_ptr<Shadowing> bothCopy = BE::ToType<Shadowing>(BF::ToBytes(both));
    EXPECT_EQ(bothCopy->Other::Value, 1);
    EXPECT_EQ(bothCopy->Value, 2);
}

TEST(BinaryObjectFormat, AnotherTypeIsAnInvalidCast) {
    Register();
    const std::vector<uint8_t> sample = BF::ToBytes(Sample{});
    // The reverse of reading a child as its base: a plain Sample lacks the child's part and is
    // refused.
    EXPECT_THROW(BE::ToType<SampleChild>(sample), Engine::InvalidCastError);
    EXPECT_THROW(BE::ToType<int32_t>(sample), Engine::InvalidCastError);
    EXPECT_THROW(BE::ToType<Sample>(BF::ToBytes(int32_t{1})), Engine::InvalidCastError);
    EXPECT_THROW(BE::ToType<std::string>(BF::ToBytes(int32_t{1})), Engine::InvalidCastError);
    // Not widened, although the number would fit: the kind must match exactly.
    EXPECT_THROW(BE::ToType<int64_t>(BF::ToBytes(int32_t{1})), Engine::InvalidCastError);
    try {
        BE::ToType<Other>(sample);
        // Reached only if nothing was thrown.
        FAIL();
    } catch (const Engine::InvalidCastError& e) {
        EXPECT_STREQ(e.what(), "the bytes hold a BinarySample, which is not a BinaryOther");
    }
}

TEST(BinaryObjectFormat, EveryTruncationAndTrailingByteIsAFormatError) {
    Register();
    SampleChild original;
    Fill(original);
    const std::vector<uint8_t> bytes = BF::ToBytes(original);
    // Tries every shorter length, from empty up to one byte missing. Even a cut inside the type
    // name must be a format error and not an invalid cast.
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        SCOPED_TRACE(n);
        EXPECT_THROW(BE::ToType<SampleChild>(BF::Bytes(bytes.data(), n)), Engine::FormatError);
    }
    std::vector<uint8_t> longer = bytes;
    longer.push_back(0);
    EXPECT_THROW(BE::ToType<SampleChild>(longer), Engine::FormatError);
}

TEST(BinaryObjectFormat, CorruptBytesAreFormatErrors) {
    Register();
    // A tagged int32: kind 6, then the value 1 with its low byte first.
    const std::vector<uint8_t> i32 = {6, 1, 0, 0, 0};
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        // BinaryOther has a single field, so a count of 2 is already one too many.
        bool other = false;  // read as BinaryOther
    };
    // The counts and lengths near the 32-bit limit come with no data behind them and must end in a
    // format error, not in an attempt to reserve that much. A wrong kind inside a field is damage
    // too, unlike a wrong kind at the root, which is an invalid cast.
    const std::vector<Case> cases = {
        {"bad magic", {'O', 'R', 'B', 'G', 1, 6, 1, 0, 0, 0}},
        {"unknown version", {'O', 'R', 'B', 'F', 2, 6, 1, 0, 0, 0}},
        {"unknown root kind", {'O', 'R', 'B', 'F', 1, 0x7F}},
        {"unregistered type", ObjectBytes("NoSuchType", {}, 0)},
        {"huge field count", ObjectBytes("BinarySample", {}, 0xFFFFFFFFu)},
        {"more fields than the type has", ObjectBytes("BinaryOther", Field("Value", i32), 2), true},
        {"unknown field", ObjectBytes("BinarySample", Field("Nope", i32), 1)},
        {"field of another kind", ObjectBytes("BinarySample", Field("Count", {8, 1, 0, 0, 0, 0, 0, 0, 0}), 1)},
        {"huge text length", ObjectBytes("BinarySample", Field("Name", {12, 0xFF, 0xFF, 0xFF, 0x7F}), 1)},
        {"huge list count", ObjectBytes("BinarySample", Field("Tags", {0x40 | 12, 0xFF, 0xFF, 0xFF, 0xFF}), 1)},
        {"truth value 2", ObjectBytes("BinarySample", Field("Flag", {1, 2}), 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.other) {
            EXPECT_THROW(BE::ToType<Other>(c.bytes), Engine::FormatError);
        } else {
            EXPECT_THROW(BE::ToType<Sample>(c.bytes), Engine::FormatError);
        }
    }
    // The count of 2 agrees with the bytes and the type has more fields than that, so the repeated
    // name is the only thing wrong.
    std::vector<uint8_t> twice = Field("Count", i32);
    const std::vector<uint8_t> again = Field("Count", i32);
    twice.insert(twice.end(), again.begin(), again.end());
    EXPECT_THROW(BE::ToType<Sample>(ObjectBytes("BinarySample", twice, 2)), Engine::FormatError);
    // Holds the digits of 1 and, in the byte before the last, a scale of 29, which must be
    // refused.
    const std::vector<uint8_t> badScale = {'O', 'R', 'B', 'F', 1, 13, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 29, 0};
    EXPECT_THROW(BE::ToType<Decimal>(badScale), Engine::FormatError);
    try {
        BE::ToType<int32_t>(std::vector<uint8_t>{'X', 'R', 'B', 'F', 1, 6, 1, 0, 0, 0});
        FAIL();
    } catch (const Engine::FormatError& e) {
        // The position is 4 although the first letter is the wrong one, as the magic is read whole
        // before it is compared.
        EXPECT_STREQ(e.what(), "binary object at byte 4: not a binary object (bad magic number)");
    }
}
