#include "tests/engine/physics/PhysicsScene.h"

#include "engine/core/Mathf.h"
#include "engine/physics/RoundedBox.h"

#include <rapidcheck/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>

namespace PhysicsTest {
namespace {

using PhysicsDetail::RoundedBox;

// A fixed seed and a modest count, unless RC_PARAMS says otherwise.
[[maybe_unused]] const bool RapidCheckSeeded = [] {
    return setenv("RC_PARAMS", "seed=20261224 max_success=200", 0) == 0;
}();

/// The first touch found by marching the centre in small steps: the reference for Sweep.
constexpr float MarchStep = 1.0e-3f;

std::optional<float> MarchedTouch(const RoundedBox& box, Vec3 start, Vec3 dir, float maxDistance, float radius) {
    constexpr float Step = MarchStep;
    for (float t = 0.0f; t <= maxDistance; t += Step)
        if (box.Distance(start + dir * t) <= radius) return t;
    return std::nullopt;
}

RoundedBox MakeBox(Vec3 core, float rounding, Vec3 eulerDegrees) {
    RoundedBox box;
    const Quat q = Quat::Euler(eulerDegrees);
    box.Center = {0.5f, -0.25f, 1.0f};
    box.Axes = {q * Vec3::Right(), q * Vec3::Up(), q * Vec3::Forward()};
    box.Core = core;
    box.Rounding = rounding;
    return box;
}

struct SweepCase {
    const char* Name;
    Vec3 Start, Dir;
    float Distance;  // expected touch, or < 0 for none
    Vec3 Normal;
};

TEST(RoundedBoxSweep, MeetsFacesEdgesAndCornersWhereTheGrownShapeBegins) {
    // A 2 x 2 x 2 core rounded by 0.1, met by a sphere of radius 0.2: touches at 1.3 out.
    RoundedBox box;
    box.Core = {1, 1, 1};
    box.Rounding = 0.1f;
    const float g = 0.3f, s = std::sqrt(0.5f);
    const SweepCase cases[] = {
        {"face", {-5, 0.5f, 0}, {1, 0, 0}, 5 - 1 - g, {-1, 0, 0}},
        {"face at its end", {-5, 1, 0}, {1, 0, 0}, 5 - 1 - g, {-1, 0, 0}},
        {"edge head on", {-5, -5, 0}, {s, s, 0}, std::hypot(4.0f, 4.0f) - g, {-s, -s, 0}},
        {"edge off centre", {-5, 1.2f, 0}, {1, 0, 0}, 4 - std::sqrt(g * g - 0.04f), {-std::sqrt(g * g - 0.04f) / g, 0.2f / g, 0}},
        {"corner", {-5, -5, -5}, Vec3{1, 1, 1}.Normalized(), std::sqrt(48.0f) - g, Vec3{-1, -1, -1}.Normalized()},
        {"graze past an edge", {-5, 1.31f, 0}, {1, 0, 0}, -1, {}},
        {"too far", {-15, 0, 0}, {1, 0, 0}, -1, {}},
        {"moving away from a touch", {-1.3f, 0, 0}, {-1, 0, 0}, -1, {}},
        {"sliding along a face", {-1.3f, 0, 0}, {0, 1, 0}, -1, {}},
        {"sliding with a hair of round-off inward", {-1.3f, 0, 0}, Vec3{1e-5f, 1, 0}.Normalized(), -1, {}},
        {"pressing into a face", {-1.3f, 0, 0}, {1, 0, 0}, 0, {-1, 0, 0}},
        {"inside", {0.9f, 0, 0}, {-1, 0, 0}, 0, {1, 0, 0}},
    };
    for (const SweepCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto hit = box.Sweep(c.Start, c.Dir, 9.0f, 0.2f);
        if (c.Distance < 0) {
            EXPECT_FALSE(hit);
            continue;
        }
        ASSERT_TRUE(hit);
        EXPECT_NEAR(hit->Distance, c.Distance, 1e-4f);
        EXPECT_NEAR(hit->Normal.x, c.Normal.x, 1e-4f);
        EXPECT_NEAR(hit->Normal.y, c.Normal.y, 1e-4f);
        EXPECT_NEAR(hit->Normal.z, c.Normal.z, 1e-4f);
        if (c.Distance > 0) {
            EXPECT_NEAR(box.Distance(hit->Point), 0.0f, 1e-4f) << "the point is on the shape";
        }
    }
}

RC_GTEST_PROP(RoundedBoxSweep, TheTouchIsWhereMarchingFirstTouches, ()) {
    const auto unit = [](int lo, int hi) { return static_cast<float>(*rc::gen::inRange(lo, hi)) / 100.0f; };
    const bool sphere = *rc::gen::inRange(0, 4) == 0;
    const Vec3 core = sphere ? Vec3{} : Vec3{unit(0, 150), unit(0, 150), unit(0, 150)};
    const float rounding = unit(0, 20);
    const Vec3 turn{unit(-18000, 18000), unit(-18000, 18000), unit(-18000, 18000)};
    const RoundedBox box = MakeBox(core, rounding, turn);
    const float radius = unit(1, 50);
    const Vec3 start = box.Center + Vec3{unit(-400, 400), unit(-400, 400), unit(-400, 400)};
    // Aimed near the shape, so that most casts meet it and many only just.
    const Vec3 target = box.Center + Vec3::Scale(Vec3{unit(-150, 150), unit(-150, 150), unit(-150, 150)}, core + Vec3::One() * 0.3f);
    const Vec3 dir = (target - start).Normalized();
    RC_PRE(dir != Vec3{} && box.Distance(start) > radius + 2 * RoundedBox::Skin);
    const float reach = 9.0f;
    const auto hit = box.Sweep(start, dir, reach, radius);
    const auto marched = MarchedTouch(box, start, dir, reach, radius);
    RC_TAG(hit ? "touch" : "miss");
    if (!marched) {
        // Only a graze the march steps over may count as a touch.
        if (hit) RC_ASSERT(std::fabs(box.Distance(start + dir * hit->Distance) - radius) < 1e-3f);
        return;
    }
    RC_ASSERT(hit.has_value());
    RC_ASSERT(hit->Distance <= *marched + 1e-3f);
    RC_ASSERT(hit->Distance >= *marched - MarchStep - 1e-3f);
    Vec3 normal;
    const float gap = box.Distance(start + dir * hit->Distance, &normal) - radius;
    RC_ASSERT(std::fabs(gap) < 1e-3f);
    RC_ASSERT(Vec3::Dot(normal, hit->Normal) > 0.999f);
    RC_ASSERT(Vec3::Dot(dir, hit->Normal) <= 1e-3f);
}

/// Casts and contacts see one shape: where a cast says a ball touches a block, a ball placed
/// a hair further overlaps it and one a hair short does not; a ball sent along the cast
/// leaves the block as the cast's normal reflects it.
class CastsMeetContacts : public Scene {};

RC_GTEST_FIXTURE_PROP(CastsMeetContacts, ACastStopsWhereTheContactBegins, ()) {
    const auto unit = [](int lo, int hi) { return static_cast<float>(*rc::gen::inRange(lo, hi)) / 100.0f; };
    // Blocks to walls: long boxes are where a general sweep loses precision.
    const bool wall = *rc::gen::arbitrary<bool>();
    SceneObject* block = Box({0, 0.75f, 0}, wall ? Vec3{unit(50, 1800), 2, unit(50, 150)}
                                              : Vec3{unit(20, 400), unit(20, 200), unit(20, 400)});
    block->GetTransform().SetRotation(Quat::Euler({unit(-3000, 3000), unit(-18000, 18000), unit(-3000, 3000)}));
    const float radius = 0.3f;
    const float angle = unit(0, 36000) * Mathf::Deg2Rad;
    const Vec3 start{12 * std::cos(angle), unit(-100, 250), 12 * std::sin(angle)};
    const Vec3 aim{unit(-900, 900), unit(-50, 200), unit(-900, 900)};
    const Vec3 dir = (aim - start).Normalized();
    std::array<RaycastHit, 4> hits{};
    const int n = world.SphereCast(start, radius, dir, hits, 30.0f);
    RC_TAG(n > 0 ? "touch" : "miss");
    std::array<Collider*, 4> found{};
    if (n == 0) {
        // The whole way clear: no overlap anywhere along it.
        for (float t = 0; t <= 30.0f; t += 0.05f) RC_ASSERT(world.OverlapSphere(start + dir * t, radius - 1e-3f, found) == 0);
        return;
    }
    const Vec3 centre = start + dir * hits[0].Distance;
    RC_ASSERT(world.OverlapSphere(centre - dir * 1e-3f, radius, found) == 0);
    RC_ASSERT(world.OverlapSphere(centre + dir * 1e-3f, radius, found) == 1);
    RC_ASSERT(std::fabs(Vec3::Distance(hits[0].Point, centre) - radius) < 1e-3f);
    SceneObject* ball = Ball(centre - dir * 0.05f, dir * 3.0f, radius);
    ball->GetComponent<RigidBody>()->SetConstraints(RigidBodyConstraints::None);
    ball->GetComponent<RigidBody>()->SetVelocity(dir * 3.0f);  // with its height, free now
    Steps(3);
    const Vec3 out = ball->GetComponent<RigidBody>()->Velocity();
    const Vec3 predicted = Vec3::Reflect(dir, hits[0].Normal);
    RC_ASSERT(Vec3::Angle(out, predicted) < 0.1f);
}

}  // namespace
}  // namespace PhysicsTest
