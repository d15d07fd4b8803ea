/*
 * Pins down the number, byte, boolean and enum helpers by calling each with literal input and
 * comparing the result or the exception type. Boundary values carry most of the weight: INT_MIN,
 * NaN, bit indices outside a byte and reads that run off the end of an array. The cases share no
 * state, and only the hash case touches the disk, through a scratch directory. The enum cases
 * depend on two local enums and on the description table specialised for one of them, which has to
 * be declared before the helpers are used with that enum.
 */
#include "utility/extension/BooleanExtensions.h"
#include "utility/extension/ByteExtension.h"
#include "utility/extension/DoubleExtension.h"
#include "utility/extension/EnumExtension.h"
#include "utility/extension/FloatExtension.h"
#include "utility/extension/IntExtension.h"
#include "utility/extension/LongExtension.h"

#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <functional>
#include <vector>

using namespace Orlo::Extension;
namespace IntE = Orlo::Extension::IntExtension;
namespace LE = Orlo::Extension::LongExtension;
namespace BE = Orlo::Extension::ByteExtension;
namespace BX = Orlo::Extension::BooleanExtensions;
namespace EE = Orlo::Extension::EnumExtension;

// Both is Left and Right combined (1 | 2 = 3). No enumerator has the value 4, so 5 and 7 can serve
// as values without a name.
enum class Side : uint8_t { None = 0, Left = 1, Right = 2, Both = 3, Top = 8 };
template <>
struct Orlo::Extension::EnumDescription<Side> {
    // Top comes first here although its value is the largest. The position checks below can
    // therefore tell ordering by value from ordering by table entry.
    static constexpr EnumEntry<Side> Values[] = {
        {Side::Top, "Top"}, {Side::None, "None"}, {Side::Left, "Left"}, {Side::Right, "Right"}, {Side::Both, "Both"}};
};
// High needs the 32nd bit, so it is larger than any int32_t; the overflow check on SetFlag relies
// on that.
enum class Wide : uint32_t { Low = 1, High = 0x80000000u };

TEST(IntegerExtensions, AbsRangesAndPowers) {
    EXPECT_EQ(IntE::Abs(-5), 5);
    // In two's complement the smallest integer has no positive counterpart, so it comes back
    // unchanged and still negative. Callers can't assume the result is at least zero.
    EXPECT_EQ(IntE::Abs(INT_MIN), INT_MIN);
    EXPECT_EQ(LE::Abs(LLONG_MIN), LLONG_MIN);
    std::vector<int> values{-1, 2, -3};
    std::vector<int> absolute;
    for (int v : IntE::Abs(values)) absolute.push_back(v);
    EXPECT_EQ(absolute, (std::vector<int>{1, 2, 3}));

    struct Case { int32_t value, expected; };
    // Results are powers of two rounded upwards, with 2 as the floor: 5 becomes 8, 8 stays 8, and
    // -3, 0 and 1 all give 2.
    const Case powers[] = {{5, 8}, {8, 8}, {-3, 2}, {0, 2}, {1, 2}, {3, 4}, {1 << 30, 1 << 30}};
    for (const Case& c : powers) EXPECT_EQ(IntE::ToPrime(c.value), c.expected) << c.value;
    // The next power after 1 << 30 is 2^31, which int32_t can't hold, so an exception replaces a
    // wrapped result.
    EXPECT_THROW(IntE::ToPrime((1 << 30) + 1), Engine::OverflowError);
    EXPECT_THROW(IntE::ToPrime(INT_MAX), Engine::OverflowError);
    EXPECT_EQ(LE::ToPrime(int64_t{1} << 40), int64_t{1} << 40);
    EXPECT_THROW(LE::ToPrime(LLONG_MAX), Engine::OverflowError);

    // In C++ the remainder of a negative odd number by 2 is -1, so a test for a remainder equal to
    // 1 would miss this value.
    EXPECT_TRUE(IntE::IsOdd(INT_MIN + 1));
    EXPECT_TRUE(IntE::IsEven(INT_MIN));
    EXPECT_TRUE(IntE::IsInRange(3, 3, 5));
    EXPECT_EQ(IntE::InRange(6, 3, 5, -1), -1);
    EXPECT_TRUE(IntE::IsIndexInArray(2, std::vector<int>(3)));
    EXPECT_FALSE(IntE::IsIndexInArray(-1, std::vector<int>(3)));

    std::vector<int> seen;
    // The callback receives 0, 1 and 2. A negative count must run nothing, otherwise 99 would show
    // up in seen.
    IntE::Times(3, [&](int i) { seen.push_back(i); });
    IntE::Times(-2, [&] { seen.push_back(99); });
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
}

TEST(RealExtensions, RoundingHalfToEvenAndRanges) {
    // 0.125 and 0.375 are exact in binary, so these are true ties: 12.5 goes to the even 12 and
    // 37.5 to the even 38.
    EXPECT_DOUBLE_EQ(DoubleExtension::RoundToTwoDecimalPoints(0.125), 0.12);
    EXPECT_DOUBLE_EQ(DoubleExtension::RoundToTwoDecimalPoints(0.375), 0.38);
    EXPECT_FLOAT_EQ(FloatExtension::RoundToTwoDecimalPoints(0.125f), 0.12f);
    EXPECT_DOUBLE_EQ(DoubleExtension::RoundDecimalPoints(2.5, 0), 2.0);
    // Doubles near 1e17 are 16 apart, so the 0.5 is already lost in the literal. Rounding must
    // return the value untouched instead of damaging it by scaling.
    EXPECT_DOUBLE_EQ(DoubleExtension::RoundDecimalPoints(1e17 + 0.5, 3), 1e17 + 0.5);
    EXPECT_THROW(DoubleExtension::RoundDecimalPoints(1.0, 16), Engine::ArgumentOutOfRangeError);
    // NaN fails each comparison with a bound, so it counts as out of range, and InRange hands back
    // its fallback.
    EXPECT_FALSE(DoubleExtension::IsInRange(std::nan(""), -1.0, 1.0));
    EXPECT_EQ(FloatExtension::InRange(NAN, 0.f, 1.f, 0.5f), 0.5f);

    // 1.5 seconds being 15,000,000 ticks makes one tick 100 nanoseconds.
    EXPECT_EQ(DoubleExtension::ToSeconds(1.5).Ticks(), 15'000'000);
    EXPECT_EQ(FloatExtension::ToDays(1.f).Ticks(), TimeSpan::TicksPerDay);
    // A span that is too large and a NaN raise different exceptions, so callers can tell the two
    // apart.
    EXPECT_THROW(DoubleExtension::ToDays(1e300), Engine::OverflowError);
    EXPECT_THROW(DoubleExtension::ToHours(std::nan("")), Engine::ArgumentError);
}

TEST(ByteExtension, SearchHexAndReads) {
    const std::vector<uint8_t> bytes{1, 2, 3};
    struct Case { std::vector<uint8_t> other; int expected; };
    // An empty pattern matches at 0. {3, 4} matches its first byte at the end of the data but then
    // runs out, so it gives -1.
    const Case cases[] = {{{2}, 1}, {{2, 3}, 1}, {{3, 4}, -1}, {{}, 0}, {{1, 2, 3, 4}, -1}, {{1, 2, 3}, 0}};
    for (const Case& c : cases) EXPECT_EQ(BE::IndexOf(bytes, c.other), c.expected);

    EXPECT_EQ(BE::ToHex(uint8_t{10}), "0A");
    // This form writes a space after each byte, the last one included, while ToString puts dashes
    // only between bytes.
    EXPECT_EQ(BE::ToHexWithSpace(std::vector<uint8_t>{10, 255}), "0A FF ");
    EXPECT_EQ(BE::ToHex(std::vector<uint8_t>{10, 255}), "0AFF");
    EXPECT_EQ(BE::ToString(std::vector<uint8_t>{10, 255, 1}, 1), "FF-01");
    EXPECT_EQ(BE::ToString(std::vector<uint8_t>{}), "");
    EXPECT_EQ(BE::ToBase64String(std::vector<uint8_t>{'h', 'i'}), "aGk=");

    // Reads take the low byte first: 78 56 34 12 becomes 0x12345678, and starting at index 1 the
    // 0xFF lands in the top byte.
    const std::vector<uint8_t> word{0x78, 0x56, 0x34, 0x12, 0xFF};
    EXPECT_EQ(BE::ToInt(word), 0x12345678);
    EXPECT_EQ(BE::ToInt(word, 1), static_cast<int32_t>(0xFF123456));
    // Index 2 lies inside the array but leaves only three of the four bytes needed, which is a
    // different error from an index outside the array, such as 5 or -1.
    EXPECT_THROW(BE::ToInt(word, 2), Engine::ArgumentError);
    EXPECT_THROW(BE::ToInt(word, 5), Engine::ArgumentOutOfRangeError);
    EXPECT_THROW(BE::ToInt(word, -1), Engine::ArgumentOutOfRangeError);
    EXPECT_THROW(BE::ToLong(word), Engine::ArgumentError);
    EXPECT_EQ(BE::ToChar(word), u'\x5678');
    EXPECT_TRUE(BE::ToBoolean(word, 4));
    EXPECT_EQ(BE::ToDouble(std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0xF0, 0x3F}), 1.0);
    EXPECT_EQ(BE::Decode(std::vector<uint8_t>{0xE9}, TextEncoding::Latin1()), u"\u00e9");
}

TEST(ByteExtension, BitsIgnoreIndicesOutsideTheByte) {
    struct Case { int index; uint8_t set; bool bit; };
    // The expected values follow from taking the index modulo 32 as a shift and keeping the low
    // eight bits. Index 32 acts as 0, -31 acts as 1 (1 | 2 = 3), and 9 shifts the bit out of the
    // byte, leaving 1 unchanged.
    const Case cases[] = {{0, 1, true}, {7, 129, false}, {9, 1, false}, {31, 1, false}, {32, 1, true},
                          {-31, 3, false}, {-1, 1, false}, {INT_MIN, 1, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(BE::SetBit(1, c.index), c.set) << c.index;
        EXPECT_EQ(BE::GetBit(1, c.index), c.bit) << c.index;
    }
    EXPECT_EQ(BE::SetBit(0, 9), 0);
    // Bit 3 is 0x08, so 0xFF drops to 0xF7; flipping bit 4 (0x10) turns 0x0F into 0x1F.
    EXPECT_EQ(BE::ClearBit(0xFF, 3), 0xF7);
    EXPECT_EQ(BE::ReverseBit(0x0F, 4), 0x1F);
    EXPECT_EQ(BE::ClearBit(0xFF, 12), 0xFF);
}

TEST(ByteExtension, HashesByNameThroughLibcrypto) {
    const std::vector<uint8_t> abc{'a', 'b', 'c'};
    EXPECT_EQ(BE::ToHex(*BE::Hash(abc, "MD5")), "900150983CD24FB0D6963F7D28E17F72");
    EXPECT_EQ(BE::ToHex(*BE::Hash(abc, "SHA1")), "A9993E364706816ABA3E25717850C26C9CD0D89D");
    // Without a name the digest is SHA-256, hence the 32 bytes. An unknown name yields an empty
    // optional, so the result needs checking before it is dereferenced.
    EXPECT_EQ(BE::Hash(abc), BE::Hash(abc, "SHA-256"));
    EXPECT_EQ(BE::Hash(abc)->size(), 32u);
    EXPECT_FALSE(BE::Hash(abc, "NoSuchDigest").has_value());

    const TestSupport::ScratchDir scratch("orlo_bytes");
    const auto file = scratch / "bytes.bin";
    EXPECT_EQ(BE::Save(abc, file), abc);
    EXPECT_EQ(std::filesystem::file_size(file), 3u);
    EXPECT_EQ(BE::ToMemoryStream(abc).str(), "abc");
}

TEST(BooleanExtensions, CallbacksRunOnlyWhenTheyMatter) {
    int calls = 0;
    auto yes = [&](int a, int b) { ++calls; return a < b; };
    EXPECT_FALSE(BX::And(false, yes, 1, 2));
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(BX::And(true, yes, 1, 2));
    EXPECT_TRUE(BX::OrNot(false, yes, 2, 1));
    EXPECT_TRUE(BX::Or(true, yes, 2, 1));
    EXPECT_FALSE(BX::AndNot(true, yes, 1, 2));
    // The three calls come from And, OrNot and AndNot, whose left operand leaves the outcome open.
    // Or(true, ...) is settled already and skips the callback.
    EXPECT_EQ(calls, 3);
    // Invoking an empty std::function throws, so a missing callback leaves the left operand as the
    // answer. OrNot gives false too: the absent callback is not read as a false to be negated.
    EXPECT_FALSE(BX::Or(false, std::function<bool()>()));
    EXPECT_FALSE(BX::OrNot(false, std::function<bool()>()));
    EXPECT_TRUE(BX::AndNot(true, false));
    EXPECT_EQ(BX::ToYesNoString(true), "Yes");
    EXPECT_EQ(BX::ToBinaryNumber(false), 0);
}

TEST(EnumExtension, FlagsNamesAndPositions) {
    EXPECT_EQ(EE::SetFlags(Side::None, {Side::Left, Side::Right}), Side::Both);
    EXPECT_EQ(EE::ClearFlag(Side::Both, Side::Left), Side::Right);
    EXPECT_EQ(EE::SetFlag(Side::Left, Side::Top), static_cast<Side>(9));
    // 1 | 0x80000000 is 0x80000001, which is beyond the int32_t range.
    EXPECT_THROW(EE::SetFlag(Wide::Low, Wide::High), Engine::OverflowError);
    EXPECT_TRUE(EE::ContainsFlag(static_cast<Side>(5), Side::Right));
    EXPECT_FALSE(EE::ContainsFlag(static_cast<Side>(5), Side::Left));

    EXPECT_EQ(EE::FromString(Side::None, "Right"), Side::Right);
    EXPECT_EQ(EE::FromString(Side::None, "8"), Side::Top);
    // Names are case-sensitive, and a failed lookup gives the zero value, not the Left passed in;
    // that argument serves to select the enum type.
    EXPECT_EQ(EE::FromString(Side::Left, "right"), Side::None);
    // Starting from Top makes it visible that a failed parse resets the output to None.
    Side parsed = Side::Top;
    EXPECT_FALSE(EE::TryParse(Side::None, "Middle", parsed));
    EXPECT_EQ(parsed, Side::None);
    EXPECT_TRUE(EE::TryParse(Side::None, "Both", parsed));
    EXPECT_EQ(parsed, Side::Both);

    // Positions follow ascending value: None, Left, Right, Both, Top, so 8 sits at index 4. A
    // value without an enumerator, such as 7, gives -1.
    EXPECT_EQ(EE::EnumIndex(Side::None, 8), 4);
    EXPECT_EQ(EE::EnumIndex(Side::None, 2), 2);
    EXPECT_EQ(EE::EnumIndex(Side::None, 7), -1);
    EXPECT_EQ(EE::EnumIndex(Side::None, uint8_t{3}), 3);
}
