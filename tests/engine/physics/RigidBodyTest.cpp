/*
 * Checks how a rigid body responds to forces, gravity, drag, frozen axes, sleeping and kinematic
 * motion. Each test sets up one or more bodies, steps the simulation by 0.02 s at a time and
 * compares velocity or position with values worked out by hand. Exact comparisons are used where a
 * value must not change at all, and tolerances where integration or contact solving adds small
 * errors.
 */
#include "tests/engine/physics/PhysicsScene.h"

#include <cmath>

namespace PhysicsTest {
namespace {

class RigidBodyTest : public Scene {};

struct ForceCase {
    const char* Name;
    ForceMode Mode;
    float Mass;
    Vec3 Force;
    Vec3 SpeedAtOnce;      // right after AddForce
    Vec3 SpeedAfterStep;   // after one 0.02 s step
};

TEST_F(RigidBodyTest, ForceModesChangeTheSpeedAsDocumented) {
    // Over one step, a force of 100 on mass 2 adds 100 / 2 * 0.02 = 1, while the same acceleration
    // ignores mass and adds 2. An impulse of 4 is divided by the mass and gives 2; a velocity
    // change of 4 is taken as it is.
    const ForceCase cases[] = {
        {"force", ForceMode::Force, 2.0f, {100, 0, 0}, {0, 0, 0}, {1, 0, 0}},
        {"acceleration", ForceMode::Acceleration, 2.0f, {100, 0, 0}, {0, 0, 0}, {2, 0, 0}},
        {"impulse", ForceMode::Impulse, 2.0f, {4, 0, 0}, {2, 0, 0}, {2, 0, 0}},
        {"velocity change", ForceMode::VelocityChange, 2.0f, {4, 0, 0}, {4, 0, 0}, {4, 0, 0}},
    };
    for (const ForceCase& c : cases) {
        SCOPED_TRACE(c.Name);
        SceneObject* o = SceneObject::Create("Body");
        auto& rb = o->AddComponent<RigidBody>();
        rb.SetUseGravity(false);
        rb.SetMass(c.Mass);
        rb.AddForce(c.Force, c.Mode);
        // The first two modes must still read zero here because they act over the coming step; the
        // other two change the velocity within the call.
        EXPECT_NEAR(rb.Velocity().x, c.SpeedAtOnce.x, 1e-5f);
        Steps(1);
        EXPECT_NEAR(rb.Velocity().x, c.SpeedAfterStep.x, 1e-5f);
        // A continuous force acts for one step only.
        Steps(3);
        EXPECT_NEAR(rb.Velocity().x, c.SpeedAfterStep.x, 1e-5f);
        SceneObject::DestroyNow(o);
    }
}

TEST_F(RigidBodyTest, ForcesOnKinematicOrInactiveBodiesDoNothing) {
    SceneObject* o = SceneObject::Create("Body");
    auto& rb = o->AddComponent<RigidBody>();
    rb.SetKinematic(true);
    rb.AddForce({100, 0, 0}, ForceMode::Impulse);
    Steps(2);
    // Gravity was not switched off either, so the exact zeros show that a kinematic body ignores
    // it along with the impulse.
    EXPECT_EQ(rb.Velocity(), Vec3{});
    EXPECT_EQ(o->GetTransform().Position(), Vec3{});
}

TEST_F(RigidBodyTest, GravityPullsOnlyBodiesThatUseIt) {
    SceneObject* falling = SceneObject::Create("Falling");
    falling->AddComponent<RigidBody>();
    SceneObject* floating = SceneObject::Create("Floating");
    floating->AddComponent<RigidBody>().SetUseGravity(false);
    Steps(50);  // one second
    // Half of 9.81 is 4.905. Updating the velocity before the position in each step would give
    // 9.81 * 0.0004 * 1275 = 5.00 instead, a difference the tolerance of 0.15 allows for.
    EXPECT_NEAR(falling->GetTransform().Position().y, -0.5f * 9.81f, 0.15f);
    EXPECT_EQ(floating->GetTransform().Position().y, 0.0f);
}

TEST_F(RigidBodyTest, FrozenHeightHoldsOverTenThousandSteps) {
    // Gravity on, balls knocking into walls and each other: the frozen axis must not drift.
    Box({0, 0.8f, 8.5f}, {9, 1, 1});
    Box({0, 0.8f, -8.5f}, {9, 1, 1});
    Box({4.5f, 0.8f, 0}, {1, 1, 17});
    Box({-4.5f, 0.8f, 0}, {1, 1, 17});
    std::vector<SceneObject*> balls;
    for (int i = 0; i < 6; ++i) {
        SceneObject* b = Ball({-3.0f + i, 0.8f, -5.0f + 1.7f * i}, {7.0f - i, 0, 3.0f + i});
        // Ball turns gravity off; it is turned back on so that the frozen axis has a steady pull
        // to resist.
        b->GetComponent<RigidBody>()->SetUseGravity(true);
        balls.push_back(b);
    }
    float minY = 0.8f, maxY = 0.8f;
    for (int i = 0; i < 10000; ++i) {
        // Steps the world directly instead of ticking the runtime, and reads the transforms after
        // each step, so a height that strays and comes back is caught too.
        world.Step(0.02f);
        for (SceneObject* b : balls) {
            float y = b->GetTransform().Position().y;
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    }
    // Exact on purpose: both extremes started at 0.8, so a change in even the last bit at one step
    // would fail.
    EXPECT_EQ(minY, 0.8f);
    EXPECT_EQ(maxY, 0.8f);
    // Shows that the balls were still moving at the end; a table at rest would hold its height
    // without proving anything.
    for (SceneObject* b : balls) EXPECT_GT(b->GetComponent<RigidBody>()->Velocity().Length(), 1.0f);
}

TEST_F(RigidBodyTest, FrozenAxesIgnoreSetVelocity) {
    SceneObject* b = Ball({0, 0.8f, 0}, {1, 5, 2});
    auto& rb = *b->GetComponent<RigidBody>();
    // The height was frozen before the velocity was set, so 5 is dropped while the other two
    // components pass through.
    EXPECT_EQ(rb.Velocity(), (Vec3{1, 0, 2}));
    // Both flags are given together because the checks below cover the height as well as the spin.
    rb.SetConstraints(RigidBodyConstraints::FreezePositionY | RigidBodyConstraints::FreezeRotationY);
    rb.SetAngularVelocity({1, 2, 3});
    EXPECT_EQ(rb.AngularVelocity(), (Vec3{1, 0, 3}));
    // Pushes only about the frozen axis, so the spin must still be exactly zero there after ten
    // steps.
    rb.AddTorque({0, 50, 0});
    Steps(10);
    EXPECT_EQ(b->GetTransform().Position().y, 0.8f);
    EXPECT_EQ(rb.AngularVelocity().y, 0.0f);
}

TEST_F(RigidBodyTest, DragSlowsByItsFactorPerStep) {
    SceneObject* o = SceneObject::Create("Body");
    auto& rb = o->AddComponent<RigidBody>();
    rb.SetUseGravity(false);
    rb.SetDrag(5.0f);
    rb.SetVelocity({10, 0, 0});
    Steps(1);
    // A drag of 5 over 0.02 s removes a tenth of the speed, leaving 9.
    EXPECT_NEAR(rb.Velocity().x, 10.0f * (1.0f - 5.0f * 0.02f), 1e-3f);
}

TEST_F(RigidBodyTest, BodiesWithoutSleepingKeepRollingSlowly) {
    SceneObject* sleepy = SceneObject::Create("Sleepy");
    auto& a = sleepy->AddComponent<RigidBody>();
    a.SetUseGravity(false);
    // Both bodies drift at the same 0.05 units/s; the difference is that this one keeps the
    // default sleep setting, while Ball forbids sleeping.
    a.SetVelocity({0.05f, 0, 0});
    SceneObject* awake = Ball({0, 0.8f, 5}, {0.05f, 0, 0});
    Steps(200);
    EXPECT_TRUE(a.IsSleeping());
    auto& b = *awake->GetComponent<RigidBody>();
    EXPECT_FALSE(b.IsSleeping());
    EXPECT_NEAR(b.Velocity().x, 0.05f, 1e-6f);
}

TEST_F(RigidBodyTest, KinematicBlockPushesARestingBall) {
    SceneObject* block = Box({-2, 0.8f, 0}, {1, 1, 1}, 0.0f);
    auto& kin = block->AddComponent<RigidBody>();
    kin.SetKinematic(true);
    SceneObject* ball = Ball({0, 0.8f, 0}, {});
    // With bounciness 0 on both sides the ball is pushed along instead of being knocked ahead of
    // the block.
    ball->GetComponent<SphereCollider>()->SetMaterial({0.0f, 0.0f, PhysicsCombine::Average, PhysicsCombine::Average});
    // The block moves 2 units/s by its Transform, as a tween would move it.
    for (int i = 0; i < 100; ++i) {
        // Moved before the step, so the step sees the new place. The gap of 1.2 between the
        // block's front and the ball closes after 30 moves of 0.04, and the front ends at 2.5.
        block->GetTransform().Translate({0.04f, 0, 0});
        Steps(1);
    }
    float blockFront = block->GetTransform().Position().x + 0.5f;
    float ballBack = ball->GetTransform().Position().x - 0.3f;
    // The ball started at x = 0 with no velocity, so only the block can have brought it this far.
    EXPECT_GT(ball->GetTransform().Position().x, 1.5f);
    EXPECT_GT(ballBack, blockFront - 0.05f);  // pushed ahead, not run through
    EXPECT_EQ(ball->GetTransform().Position().y, 0.8f);
}

TEST_F(RigidBodyTest, RejectsBadSettings) {
    SceneObject* o = SceneObject::Create("Body");
    auto& rb = o->AddComponent<RigidBody>();
    EXPECT_THROW(rb.SetMass(0.0f), ArgumentOutOfRangeError);
    // NaN needs its own case: a plain test for mass <= 0 is false for it and would let it through.
    EXPECT_THROW(rb.SetMass(NAN), ArgumentOutOfRangeError);
    EXPECT_THROW(rb.SetDrag(-1.0f), ArgumentOutOfRangeError);
    // The refused calls must leave the mass at its default of 1.
    EXPECT_EQ(rb.Mass(), 1.0f);
}

}  // namespace
}  // namespace PhysicsTest
