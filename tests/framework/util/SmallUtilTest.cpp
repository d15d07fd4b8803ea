/*
 * Pins the edge values of small array, vector, layer mask and random helpers. The random tests
 * pass a generator in: FixedBits forces the two extreme raw values, and a seeded
 * RandomUtil::Generator makes the statistical check repeatable. The other tests call static
 * functions directly and need no set-up.
 */
#include "framework/util/ArrayEx.h"
#include "framework/util/LayerMaskEx.h"
#include "framework/util/RandomUtil.h"
#include "framework/util/VectorEx.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

using namespace Vesk::Util;
using Engine::Vec2;
using Engine::Vec3;

TEST(ArrayEx, IndexOfGivesTheFirstMatchOrMinusOne) {
    const std::vector<int> numbers = {3, 5, 7, 5};
    EXPECT_EQ(ArrayEx::IndexOf(numbers, 5), 1);
    EXPECT_EQ(ArrayEx::IndexOf(numbers, 3), 0);
    EXPECT_EQ(ArrayEx::IndexOf(numbers, 9), -1);
    EXPECT_EQ(ArrayEx::IndexOf(std::vector<int>{}, 0), -1);
    const std::array<std::string, 3> names = {"a", "b", "c"};
    EXPECT_EQ(ArrayEx::IndexOf(names, "c"), 2);
}

TEST(VectorEx, ReplacesOrDropsOneComponent) {
    const Vec3 v{1, 2, 3};
    EXPECT_EQ(VectorEx::SetX(v, 9), Vec3(9, 2, 3));
    EXPECT_EQ(VectorEx::SetY(v, 9), Vec3(1, 9, 3));
    EXPECT_EQ(VectorEx::SetZ(v, 9), Vec3(1, 2, 9));
    EXPECT_EQ(VectorEx::SetX(Vec2(1, 2), 9), Vec2(9, 2));
    EXPECT_EQ(VectorEx::SetY(Vec2(1, 2), 9), Vec2(1, 9));
    EXPECT_EQ(VectorEx::RemoveY(v), Vec2(1, 3));
    EXPECT_EQ(VectorEx::RemoveZ(v), Vec2(1, 2));
}

TEST(LayerMaskEx, IncludeTestsOneBitAndRefusesLayersOutsideTheMask) {
    EXPECT_TRUE(LayerMaskEx::Include(0b100u, 2));
    EXPECT_FALSE(LayerMaskEx::Include(0b100u, 1));
    EXPECT_TRUE(LayerMaskEx::Include(1u << 31, 31));
    // Shifting a 32-bit value by a negative count or by 32 and more is undefined in C++, so the
    // layer must be checked before the shift. With all bits set, a wrapped shift would answer
    // true.
    for (const int layer : {-1, 32, 33, 1000, INT32_MIN}) {
        EXPECT_FALSE(LayerMaskEx::Include(0xFFFFFFFFu, layer)) << layer;
    }
}

namespace {
/// Always gives the same raw value, to pin the ends of the range.
struct FixedBits {
    using result_type = std::uint32_t;
    // With result_type, min and max this meets the standard's requirements for a uniform random
    // bit generator.
    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return 0xFFFFFFFFu; }
    result_type value;
    result_type operator()() { return value; }
};
}  // namespace

TEST(RandomUtil, RangeIncludesBothEnds) {
    FixedBits low{0}, high{0xFFFFFFFFu};
    EXPECT_EQ(RandomUtil::Range(2.0f, 5.0f, low), 2.0f);
    EXPECT_EQ(RandomUtil::Range(2.0f, 5.0f, high), 5.0f);
    // A draw of exactly max is not below a rate of max.
    EXPECT_FALSE(RandomUtil::RandomRange(5.0f, 2.0f, 5.0f, high));
    EXPECT_TRUE(RandomUtil::RandomRange(5.0f, 2.0f, 5.0f, low));
}

TEST(RandomUtil, RandomRangeFollowsTheRateAndReplaysFromASeed) {
    RandomUtil::Generator rng(42);
    int hits = 0;
    for (int i = 0; i < 10000; ++i) hits += RandomUtil::RandomRange(0.25f, 0.0f, 1.0f, rng) ? 1 : 0;
    // 10000 draws at a quarter give 2500 with a standard deviation of about 43, so 200 leaves more
    // than four of them.
    EXPECT_NEAR(hits, 2500, 200);

    for (int i = 0; i < 100; ++i) {
        // Draws lie in 0 to 1, so 1.5 is above them all, and a rate of 0 never hits because the
        // comparison is strict.
        EXPECT_TRUE(RandomUtil::RandomRange(1.5f, 0.0f, 1.0f, rng));
        EXPECT_FALSE(RandomUtil::RandomRange(0.0f, 0.0f, 1.0f, rng));
    }

    RandomUtil::Generator a(7), b(7);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(RandomUtil::Range(-3.0f, 3.0f, a), RandomUtil::Range(-3.0f, 3.0f, b));
}
