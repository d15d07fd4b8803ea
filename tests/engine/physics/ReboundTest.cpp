/*
 * Checks that balls bounce off walls at the right angle and speed, that fast ones are stopped by
 * thin obstacles, and that a simulation repeats exactly. The rebound and tunnelling tests send a
 * ball along x at a box, step the fixture's runtime and read the body's velocity and position. The
 * repeat test instead builds a whole table in its own runtime and reduces the final poses to one
 * hash.
 */
#include "tests/engine/physics/PhysicsScene.h"

#include "engine/core/Mathf.h"

#include <cmath>

namespace PhysicsTest {
namespace {

class ReboundTest : public Scene {};

struct ReboundCase {
    float Speed;
    float AngleDegrees;  // from the wall's normal
    float StartX = 0.0f;
};

// Tolerances of a rebound off a wall with bounciness 1 (no friction on either side).
constexpr float SpeedTolerance = 0.01f;   // relative
constexpr float AngleTolerance = 0.5f;    // degrees

TEST_F(ReboundTest, BallReboundsWithMirroredAngleAndKeptSpeed) {
    // The last two graze, started near the wall: their normal speed (0.13 and 0.1) is below
    // any rebound threshold.
    const ReboundCase cases[] = {{5, 0},  {5, 30},  {5, 60},  {15, 45},          {40, 20},
                                 {40, 70}, {120, 30}, {5, 88.5f, 3.5f}, {2, 87, 3.5f}};
    for (const ReboundCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "speed " << c.Speed << " angle " << c.AngleDegrees);
        SceneObject* wall = Box({4.5f, 0.8f, 0}, {1, 1, 200});
        float a = c.AngleDegrees * Mathf::Deg2Rad;
        // The wall's normal lies along x, so the cosine share runs into the wall and the sine
        // share along it. The wall is 200 long in z so that steep angles still meet it.
        Vec3 in{c.Speed * std::cos(a), 0, c.Speed * std::sin(a)};
        SceneObject* ball = Ball({c.StartX, 0.8f, 0}, in);
        auto& rb = *ball->GetComponent<RigidBody>();
        int steps = 0;
        // Runs until the ball turns back. The slowest approach, speed 2 at 87 degrees, closes its
        // 0.2 gap at about 0.1 units/s, near 100 steps; the limit of 500 ends the loop if no
        // rebound comes.
        while (rb.Velocity().x > 0 && steps < 500) {
            Steps(1);
            ++steps;
        }
        Steps(1);
        Vec3 out = rb.Velocity();
        EXPECT_LT(out.x, 0.0f);
        EXPECT_NEAR(out.Length(), c.Speed, c.Speed * SpeedTolerance);
        // Negating x folds the outgoing direction back onto the incoming one, so a mirrored
        // rebound gives the same angle. At speed 5 and 30 degrees, in is (4.33, 2.5), out is
        // (-4.33, 2.5), and both read as 30.
        float outAngle = std::atan2(out.z, -out.x) * Mathf::Rad2Deg;
        EXPECT_NEAR(outAngle, c.AngleDegrees, AngleTolerance);
        EXPECT_LT(ball->GetTransform().Position().x, 4.0f - 0.3f + 0.05f);
        SceneObject::DestroyNow(ball);
        SceneObject::DestroyNow(wall);
    }
}

struct TunnelCase {
    const char* Name;
    float Thickness;
    float Speed;
    bool Continuous;
};

TEST_F(ReboundTest, FastBallsDoNotPassThroughWallsOrThinBlocks) {
    // Per step a 300 units/s ball moves 6 units: twenty times its radius.
    const TunnelCase cases[] = {
        {"wall at launch speed", 1.0f, 30.0f, true},   {"wall", 1.0f, 150.0f, true},
        {"wall far beyond", 1.0f, 300.0f, true},       {"thin block", 0.1f, 30.0f, true},
        {"thin block fast", 0.1f, 150.0f, true},       {"thin block far beyond", 0.1f, 300.0f, true},
    };
    for (const TunnelCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The second pass strikes off centre, but still within the block's half width of 0.5.
        for (float z : {0.0f, 0.29f}) {
            SceneObject* wall = Box({5.0f, 0.8f, 0}, {c.Thickness, 1, 1});
            SceneObject* ball = Ball({-20.0f, 0.8f, z}, {c.Speed, 0, 0});
            ball->GetComponent<RigidBody>()->SetContinuousCollision(c.Continuous);
            // Even the slowest ball, 30 units/s for 1.2 s, could cover 36 units, more than the 25
            // to the wall, so a ball that stops short or passes through is noticed.
            Steps(60);
            EXPECT_LT(ball->GetTransform().Position().x, 5.0f);
            EXPECT_LT(ball->GetComponent<RigidBody>()->Velocity().x, 0.0f);
            SceneObject::DestroyNow(ball);
            SceneObject::DestroyNow(wall);
        }
    }
}

TEST_F(ReboundTest, DiscreteBallsDoTunnelWhichIsWhyBallsSweep) {
    SceneObject* wall = Box({5.0f, 0.8f, 0}, {0.1f, 1, 1});
    SceneObject* ball = Ball({-20.0f, 0.8f, 0}, {150.0f, 0, 0});
    ball->GetComponent<RigidBody>()->SetContinuousCollision(false);
    // At 3 units per step the centre goes from x = -20 to 4 in eight steps and to 7 in the ninth.
    // The block, from 4.95 to 5.05, touches the ball at neither place.
    Steps(60);
    EXPECT_GT(ball->GetTransform().Position().x, 5.0f);
    (void)wall;
}

// Plays a table of twelve balls in a runtime of its own and returns a hash of where they end.
// Walls, balls and settings are created in a fixed order, so two calls with the same frame count
// differ only if the simulation itself does.
std::uint64_t RunTable(int frames) {
    Runtime rt;
    PhysicsWorld& w = PhysicsWorld::Install(rt);
    auto box = [](Vec3 c, Vec3 s) {
        SceneObject* o = SceneObject::Create("Wall");
        o->GetTransform().SetPosition(c);
        o->AddComponent<BoxCollider>().SetSize(s);
        o->GetComponent<BoxCollider>()->SetMaterial({0.2f, 0.9f, PhysicsCombine::Average, PhysicsCombine::Average});
    };
    box({0, 0.8f, 9}, {10, 1, 1});
    box({0, 0.8f, -9}, {10, 1, 1});
    box({5, 0.8f, 0}, {1, 1, 19});
    box({-5, 0.8f, 0}, {1, 1, 19});
    // The floor's top is at y = 0.1, so a ball of radius 0.3 rests at 0.4; the balls start 0.01
    // above that.
    box({0, 0, 0}, {9, 0.2f, 17});
    std::vector<SceneObject*> balls;
    for (int i = 0; i < 12; ++i) {
        SceneObject* o = SceneObject::Create("Ball");
        o->GetTransform().SetPosition({-3.5f + 0.6f * i, 0.41f, -6.0f + i});
        o->AddComponent<SphereCollider>().SetRadius(0.3f);
        auto& rb = o->AddComponent<RigidBody>();
        rb.SetContinuousCollision(true);
        rb.SetSleepingAllowed(false);
        rb.SetVelocity({8.0f - i, 0, 3.0f + 0.5f * i});
        balls.push_back(o);
    }
    rt.RunFrames(frames, 1.0f / 60.0f);
    std::uint64_t h = 1469598103934665603ull;
    for (SceneObject* b : balls) {
        Vec3 p = b->GetTransform().Position();
        Quat q = b->GetTransform().Rotation();
        // Rotation is included so that a difference in spin shows even where positions agree. The
        // running hash also makes the order of the balls count.
        h = HashFloats(h, {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
    }
    (void)w;
    return h;
}

TEST_F(ReboundTest, IdenticalRunsGiveIdenticalPositions) {
    std::uint64_t first = RunTable(600);
    std::uint64_t second = RunTable(600);
    EXPECT_EQ(first, second);
    // One frame less must change the hash; otherwise equal hashes would say nothing about the
    // motion.
    EXPECT_NE(first, RunTable(599));
}

}  // namespace
}  // namespace PhysicsTest
