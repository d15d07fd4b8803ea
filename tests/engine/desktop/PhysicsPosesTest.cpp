#include "engine/core/Layers.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/desktop/FramePacer.h"
#include "engine/desktop/PoseInterpolator.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace Engine;

namespace {

constexpr float Speed = 3.0f;  // world units a second, along x

/// A ball rolling at constant speed (no gravity, no drag), drawn by a mesh renderer.
struct Rolling {
    Rolling() {
        Layers::Reset();
        PhysicsWorld::Install(runtime);
        ball = SceneObject::Create("Ball");
        ball->AddComponent<MeshFilter>().SetMesh(Mesh::Sphere());
        ball->AddComponent<MeshRenderer>();
        ball->AddComponent<SphereCollider>().SetRadius(0.3f);
        body = &ball->AddComponent<RigidBody>();
        body->SetUseGravity(false);
        body->SetDrag(0.0f);
        body->SetSleepingAllowed(false);
        body->SetVelocity({Speed, 0, 0});
    }
    ~Rolling() { Layers::Reset(); }

    /// Where the ball is drawn now, `alpha` of the way from the last logic frame to the next.
    float DrawnX(float alpha) const {
        const Transform& t = ball->GetTransform();
        return poses.World(t.Handle(), t.LocalToWorld(), alpha).MultiplyPoint(Vec3::Zero()).x;
    }

    Runtime runtime;
    SceneObject* ball = nullptr;
    RigidBody* body = nullptr;
    PoseInterpolator poses;
};

}  // namespace

TEST(PhysicsPoses, ABodyTellsWhereTheLastStepMovedItFromAndTo) {
    Rolling r;
    EXPECT_FALSE(r.body->LastStepPoses()) << "no step yet";
    r.runtime.Tick(0.02f);
    auto step = r.body->LastStepPoses();
    ASSERT_TRUE(step);
    EXPECT_NEAR(step->EndPosition.x - step->StartPosition.x, Speed * 0.02f, 1e-5f);
    EXPECT_EQ(step->EndPosition, r.ball->GetTransform().Position()) << "the step wrote the transform";
    r.runtime.Tick(0.01f);  // no step in this frame: the last one stays
    EXPECT_EQ(r.body->LastStepPoses()->EndPosition, step->EndPosition);
    r.body->SetKinematic(true);
    r.runtime.Tick(0.02f);
    EXPECT_FALSE(r.body->LastStepPoses()) << "a kinematic body follows its transform";
}

// Physics steps at 50 Hz, logic frames at 60 Hz: drawn from the transform alone, a rolling
// ball would stand still one logic frame in six.
TEST(PhysicsPoses, AtConstantSpeedTheDrawnBallAdvancesEveryDrawnFrameByEvenSteps) {
    for (const double hz : {60.0, 144.0}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(hz)) + " Hz");
        Rolling r;
        double now = 0;
        FramePacer pacer([&] { return now; }, [&](double s) { now += s; });
        pacer.SetDisplay(true, hz);
        std::vector<float> drawn;
        while (pacer.DrawnFrames() < static_cast<std::int64_t>(hz * 2)) {
            for (int due = pacer.BeginFrame(); due > 0; --due) {
                r.runtime.Tick(static_cast<float>(FramePacer::DefaultStep));
                r.poses.CaptureRenderers();
            }
            drawn.push_back(r.DrawnX(pacer.Alpha()));
            now = (std::floor(now * hz + 1e-6) + 1) / hz;  // the present waits for the refresh
            pacer.EndFrame();
        }
        // From the third logic frame on, there is a step before and after to blend.
        std::vector<float> advance;
        for (std::size_t i = 6; i < drawn.size(); ++i) advance.push_back(drawn[i] - drawn[i - 1]);
        const auto [least, most] = std::minmax_element(advance.begin(), advance.end());
        EXPECT_GT(*least, 0.0f) << "a drawn frame without motion";
        EXPECT_LE(*most, *least * 1.1f) << "uneven steps: " << *least << " to " << *most;
        EXPECT_NEAR(*least, Speed / hz, Speed / hz * 0.1);
    }
}

TEST(PhysicsPoses, GameLogicKeepsThePhysicsPosition) {
    Rolling r;
    for (int i = 0; i < 7; ++i) {
        r.runtime.Tick(static_cast<float>(FramePacer::DefaultStep));
        r.poses.CaptureRenderers();
    }
    // Seven logic frames hold five steps; the transform is where the fifth one left it.
    EXPECT_EQ(r.runtime.GetTime().PhysicsStepCount(), 5);
    EXPECT_FLOAT_EQ(r.ball->GetTransform().Position().x, Speed * 0.1f);
}
