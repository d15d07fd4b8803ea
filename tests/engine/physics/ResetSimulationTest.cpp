#include "tests/engine/physics/PhysicsScene.h"

#include <array>

namespace PhysicsTest {
namespace {

struct BallStart {
    Vec3 At, Velocity;
};

// A row of touching balls struck by a fifth and a sixth at once: each contact's impulse
// depends on the ones solved before it.
constexpr std::array<BallStart, 6> Starts = {{
    {{-0.6f, 0.5f, 0.0f}, {}},
    {{0.0f, 0.5f, 0.0f}, {}},
    {{0.6f, 0.5f, 0.0f}, {}},
    {{0.0f, 0.5f, 0.6f}, {}},
    {{-3.0f, 0.5f, 0.02f}, {6.0f, 0.0f, 0.0f}},
    {{0.03f, 0.5f, -2.4f}, {0.0f, 0.0f, 5.0f}},
}};
constexpr int TrajectorySteps = 300;

/// A closed table of four walls.
void Walls(std::vector<SceneObject*>& made) {
    auto wall = [&](Vec3 at, Vec3 size) {
        SceneObject* o = SceneObject::Create("Wall");
        o->GetTransform().SetPosition(at);
        auto& box = o->AddComponent<BoxCollider>();
        box.SetSize(size);
        box.SetMaterial({0.0f, 1.0f, PhysicsCombine::Average, PhysicsCombine::Average});
        made.push_back(o);
    };
    wall({0, 0.5f, 4.2f}, {8.4f, 1, 0.4f});
    wall({0, 0.5f, -4.2f}, {8.4f, 1, 0.4f});
    wall({4.2f, 0.5f, 0}, {0.4f, 1, 8.4f});
    wall({-4.2f, 0.5f, 0}, {0.4f, 1, 8.4f});
}

SceneObject* MakeBall(Vec3 at, Vec3 velocity) {
    SceneObject* o = SceneObject::Create("Ball");
    o->GetTransform().SetPosition(at);
    auto& s = o->AddComponent<SphereCollider>();
    s.SetRadius(0.3f);
    s.SetMaterial({0.2f, 0.9f, PhysicsCombine::Average, PhysicsCombine::Average});
    auto& rb = o->AddComponent<RigidBody>();
    rb.SetUseGravity(false);
    rb.SetConstraints(RigidBodyConstraints::FreezePositionY);
    rb.SetContinuousCollision(true);
    rb.SetVelocity(velocity);
    return o;
}

/// Every ball's position and velocity at every step, bit for bit.
std::vector<std::uint64_t> Trajectory(Runtime& runtime, const std::vector<SceneObject*>& balls) {
    std::vector<std::uint64_t> out;
    for (int i = 0; i < TrajectorySteps; ++i) {
        runtime.Tick(0.02f);
        std::uint64_t h = 14695981039346656037ull;
        for (SceneObject* b : balls) {
            const Vec3 p = b->GetTransform().Position();
            const Vec3 v = b->GetComponent<RigidBody>()->Velocity();
            h = HashFloats(h, {p.x, p.y, p.z, v.x, v.y, v.z});
        }
        out.push_back(h);
    }
    return out;
}

std::vector<std::uint64_t> FreshTrajectory() {
    Runtime runtime;
    PhysicsWorld::Install(runtime);
    std::vector<SceneObject*> walls, balls;
    Walls(walls);
    for (const BallStart& s : Starts) balls.push_back(MakeBall(s.At, s.Velocity));
    return Trajectory(runtime, balls);
}

/// The same table after other balls came and went and everything was stepped, the kept
/// balls placed back where the fresh run starts them.
std::vector<std::uint64_t> ReusedTrajectory(bool reset) {
    Runtime runtime;
    PhysicsWorld& world = PhysicsWorld::Install(runtime);
    std::vector<SceneObject*> walls, balls, others;
    Walls(walls);
    for (std::size_t i = 0; i < Starts.size(); ++i) {
        others.push_back(MakeBall({-3.0f + 1.5f * static_cast<float>(i), 0.5f, 3.0f}, {3.0f, 0.0f, -4.0f}));
        balls.push_back(MakeBall(Starts[i].At + Vec3{0.5f, 0.0f, 0.5f}, -Starts[i].Velocity));
    }
    runtime.RunFrames(120, 0.02f);
    for (SceneObject* o : others) SceneObject::DestroyNow(o);
    for (std::size_t i = 0; i < Starts.size(); ++i) {
        balls[i]->GetTransform().SetPosition(Starts[i].At);
        balls[i]->GetTransform().SetRotation(Quat::Identity());
        auto* rb = balls[i]->GetComponent<RigidBody>();
        rb->SetVelocity(Starts[i].Velocity);
        rb->SetAngularVelocity({});
    }
    if (reset) world.ResetSimulation();
    return Trajectory(runtime, balls);
}

class ResetSimulation : public ::testing::Test {
protected:
    ResetSimulation() { Layers::Reset(); }
    ~ResetSimulation() override { Layers::Reset(); }
};

TEST_F(ResetSimulation, AReusedWorldPlaysAFreshWorldsTrajectoryBitForBit) {
    const std::vector<std::uint64_t> fresh = FreshTrajectory();
    const std::vector<std::uint64_t> reused = ReusedTrajectory(true);
    ASSERT_EQ(fresh.size(), reused.size());
    for (std::size_t i = 0; i < fresh.size(); ++i) ASSERT_EQ(fresh[i], reused[i]) << "first difference at step " << i + 1;
}

TEST_F(ResetSimulation, WithoutItTheSimulationRemembersWhatItHeld) {
    // The case above is only a test of the reset while the history alone changes the run.
    EXPECT_NE(FreshTrajectory(), ReusedTrajectory(false));
}

/// The physics steps of each of twelve frames at 1/60 s, after `before` and a reset.
std::vector<std::int64_t> SteppingFrames(const std::vector<float>& before) {
    Runtime runtime;
    for (float dt : before) runtime.Tick(dt);
    runtime.ResetPhysicsPhase();
    std::vector<std::int64_t> frames;
    for (int i = 0; i < 12; ++i) {
        const std::int64_t steps = runtime.GetTime().PhysicsStepCount();
        runtime.Tick(1.0f / 60.0f);
        frames.push_back(runtime.GetTime().PhysicsStepCount() - steps);
    }
    return frames;
}

TEST(PhysicsPhase, StepsFallOnTheSameFramesAfterAResetWhateverCameBefore) {
    // Steps of 0.02 s against frames of 1/60 s: which frames step depends on what is left over.
    const std::vector<std::int64_t> fresh = SteppingFrames({});
    EXPECT_EQ(fresh, (std::vector<std::int64_t>{0, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1}));
    for (const std::vector<float>& before : std::vector<std::vector<float>>{
             {0.01f}, {1.0f / 60.0f}, {1.0f / 60.0f, 1.0f / 60.0f}, {0.013f, 0.004f}, {0.1f, 0.017f}})
        EXPECT_EQ(SteppingFrames(before), fresh) << "after " << before.size() << " frame(s) starting " << before[0];
}

}  // namespace
}  // namespace PhysicsTest
