/*
 * Checks the easing curves against one table of expected values, which drives every test here.
 * Each row is used for the curve's shape, its behaviour outside the unit range and its name in
 * both directions. Adding a curve therefore means adding a row, or the size check stops the first
 * test.
 */
#include "engine/animation/Ease.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Engine;

namespace {

// The name serves both as the failure label and as the exact text that Name must return and Parse
// must accept.
struct EaseRow {
    Ease::Type type;
    const char* name;
    float inner[3];  // at 0.25, 0.5 and 0.75, worked out from the closed forms in double precision
};

// Each Out curve mirrors its In curve as 1 - In(1 - t): InCubic gives 0.421875 at 0.75, so
// OutCubic gives 0.578125 at 0.25. InOut curves pass through 0.5 at the middle. Back and Elastic
// values may leave the range 0 to 1, so results must not be clamped.
const EaseRow Rows[] = {
        {Ease::Linear, "Linear", {0.25f, 0.5f, 0.75f}},
        {Ease::InSine, "InSine", {0.0761204675f, 0.292893219f, 0.617316568f}},
        {Ease::OutSine, "OutSine", {0.382683432f, 0.707106781f, 0.923879533f}},
        {Ease::InOutSine, "InOutSine", {0.146446609f, 0.5f, 0.853553391f}},
        {Ease::InQuad, "InQuad", {0.0625f, 0.25f, 0.5625f}},
        {Ease::OutQuad, "OutQuad", {0.4375f, 0.75f, 0.9375f}},
        {Ease::InOutQuad, "InOutQuad", {0.125f, 0.5f, 0.875f}},
        {Ease::InCubic, "InCubic", {0.015625f, 0.125f, 0.421875f}},
        {Ease::OutCubic, "OutCubic", {0.578125f, 0.875f, 0.984375f}},
        {Ease::InOutCubic, "InOutCubic", {0.0625f, 0.5f, 0.9375f}},
        {Ease::InQuart, "InQuart", {0.00390625f, 0.0625f, 0.31640625f}},
        {Ease::OutQuart, "OutQuart", {0.68359375f, 0.9375f, 0.99609375f}},
        {Ease::InOutQuart, "InOutQuart", {0.03125f, 0.5f, 0.96875f}},
        {Ease::InQuint, "InQuint", {0.0009765625f, 0.03125f, 0.237304688f}},
        {Ease::OutQuint, "OutQuint", {0.762695312f, 0.96875f, 0.999023438f}},
        {Ease::InOutQuint, "InOutQuint", {0.015625f, 0.5f, 0.984375f}},
        {Ease::InExpo, "InExpo", {0.00552427173f, 0.03125f, 0.176776695f}},
        {Ease::OutExpo, "OutExpo", {0.823223305f, 0.96875f, 0.994475728f}},
        {Ease::InOutExpo, "InOutExpo", {0.015625f, 0.5f, 0.984375f}},
        {Ease::InCirc, "InCirc", {0.0317541634f, 0.133974596f, 0.338562172f}},
        {Ease::OutCirc, "OutCirc", {0.661437828f, 0.866025404f, 0.968245837f}},
        {Ease::InOutCirc, "InOutCirc", {0.0669872981f, 0.5f, 0.933012702f}},
        {Ease::InBack, "InBack", {-0.0641365625f, -0.0876975f, 0.182590312f}},
        {Ease::OutBack, "OutBack", {0.817409688f, 1.0876975f, 1.06413656f}},
        {Ease::InOutBack, "InOutBack", {-0.0996818437f, 0.5f, 1.09968184f}},
        {Ease::InElastic, "InElastic", {-0.00552427173f, -0.015625f, 0.0883883476f}},
        {Ease::OutElastic, "OutElastic", {0.911611652f, 1.015625f, 1.00552427f}},
        {Ease::InOutElastic, "InOutElastic", {0.0119694444f, 0.5f, 0.988030556f}},
        {Ease::InBounce, "InBounce", {0.02734375f, 0.234375f, 0.52734375f}},
        {Ease::OutBounce, "OutBounce", {0.47265625f, 0.765625f, 0.97265625f}},
        {Ease::InOutBounce, "InOutBounce", {0.1171875f, 0.5f, 0.8828125f}},
};

}  // namespace

TEST(Ease, EveryCurveMatchesItsFormulaAtFixedPoints) {
    // Compares counts only: a missing row is caught, but a duplicate standing in for another curve
    // is not.
    ASSERT_EQ(std::size(Rows), static_cast<std::size_t>(Ease::Count));
    const float points[3] = {0.25f, 0.5f, 0.75f};
    for (const EaseRow& row : Rows) {
        SCOPED_TRACE(row.name);
        // The ends are compared exactly, without a tolerance. A bare exponential such as 2^(10t -
        // 10) would give about 0.00098 at 0 and fail.
        EXPECT_EQ(Ease::Evaluate(row.type, 0.0f), 0.0f);
        EXPECT_EQ(Ease::Evaluate(row.type, 1.0f), 1.0f);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(Ease::Evaluate(row.type, points[i]), row.inner[i], 1e-6f) << "t=" << points[i];
    }
}

TEST(Ease, TimeOutsideTheUnitRangeIsClamped) {
    for (const EaseRow& row : Rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Ease::Evaluate(row.type, -3.0f), 0.0f);
        EXPECT_EQ(Ease::Evaluate(row.type, 7.0f), 1.0f);
        // NaN compares false with everything, so a clamp made of plain comparisons can let it
        // through; the expected result is the start value.
        EXPECT_EQ(Ease::Evaluate(row.type, std::nanf("")), 0.0f);
    }
}

TEST(Ease, NamesRoundTripAndUnknownNamesAreRefused) {
    for (const EaseRow& row : Rows) {
        EXPECT_EQ(Ease::Name(row.type), row.name);
        EXPECT_EQ(Ease::Parse(row.name), row.type);
    }
    // Parsing is case-sensitive, and an unknown name gives an empty optional rather than a default
    // curve.
    EXPECT_FALSE(Ease::Parse("outquad").has_value());
    EXPECT_FALSE(Ease::Parse("").has_value());
    EXPECT_TRUE(Ease::Name(static_cast<Ease::Type>(Ease::Count)).empty());
    // A value that names no curve behaves as linear, returning 0.3 unchanged.
    EXPECT_EQ(Ease::Evaluate(static_cast<Ease::Type>(99), 0.3f), 0.3f);
}
