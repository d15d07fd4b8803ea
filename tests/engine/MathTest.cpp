/*
 * Checks vector, matrix and rotation maths against hand-worked results, with a small tolerance
 * where rounding enters. The Euler table also fixes the sense of rotation: 90 degrees about Y
 * takes +Z to +X.
 */
#include "engine/core/Mat4.h"
#include "engine/core/Quat.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {
void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Math, NormalisingATinyVectorGivesZero) {
    // A length this small gives exactly zero instead of a division by almost nothing.
    EXPECT_EQ(Vec3(1e-6f, 0, 0).Normalized(), Vec3::Zero());
    ExpectNear(Vec3(3, 0, 4).Normalized(), {0.6f, 0, 0.8f});
}

TEST(Math, ReflectAndLerpClamp) {
    ExpectNear(Vec3::Reflect({1, 0, -1}, {0, 0, 1}), {1, 0, 1});
    EXPECT_EQ(Vec3::Lerp({0, 0, 0}, {10, 0, 0}, 2.0f), Vec3(10, 0, 0));
    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, -1), 0);
}

TEST(Math, EulerRoundTripsAndRotates) {
    struct Case { Vec3 euler; Vec3 in; Vec3 out; };
    const Case cases[] = {
        {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},
        {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},
        {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        Quat q = Quat::Euler(c.euler);
        ExpectNear(q * c.in, c.out);
        // Different angles can describe one rotation, above all at 90 degrees about X, so the
        // round trip compares the rotated vector and not the angles.
        ExpectNear(Quat::Euler(q.EulerAngles()) * c.in, c.out);
    }
}

TEST(Math, MatrixInverseAndLookRotation) {
    Mat4 m = Mat4::TRS({1, 2, 3}, Quat::Euler({10, 20, 30}), {2, 2, 2});
    ExpectNear(m.Inverse().MultiplyPoint(m.MultiplyPoint({4, 5, 6})), {4, 5, 6});
    ExpectNear(Quat::LookRotation({1, 0, 0}) * Vec3::Forward(), {1, 0, 0});
}
