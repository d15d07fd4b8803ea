/*
 * Checks how physics follows objects through time scale, templates, layers, late installation and
 * changes at run time. The fixture adds test resources to a Scene with a physics world; tests
 * place balls and boxes, advance with Steps and compare positions. Those follow from speed times
 * steps of 0.02 s: at 5 units a second one step moves a ball 0.1.
 */
#include "tests/engine/physics/PhysicsScene.h"

#include "engine/core/Instantiate.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "tests/support/LogCapture.h"

#include <filesystem>

namespace PhysicsTest {
namespace {

// The resource root and cache are shared by the whole process, so the fixture saves the old root
// and puts it back for the tests that follow.
class PhysicsLifecycle : public Scene {
protected:
    // The old root is read in the initializer, before the body replaces it.
    PhysicsLifecycle() : m_OldRoot(Resources::Root()) {
        RegisterPhysicsTypes();
        Resources::SetRoot(std::filesystem::path(__FILE__).parent_path() / "fixtures");
        // Drops what was loaded under the previous root, so that a path is looked up afresh in the
        // fixtures.
        Resources::ClearCache();
    }
    ~PhysicsLifecycle() override {
        Resources::SetRoot(m_OldRoot);
        Resources::ClearCache();
    }

private:
    std::filesystem::path m_OldRoot;
};

TEST_F(PhysicsLifecycle, NoStepsWhileTimeStands) {
    SceneObject* ball = Ball({0, 0.8f, 0}, {5, 0, 0});
    runtime.GetTime().SetTimeScale(0.0f);
    Steps(30);
    // Compared exactly, since not a single step may have run.
    EXPECT_EQ(ball->GetTransform().Position().x, 0.0f);
    runtime.GetTime().SetTimeScale(1.0f);
    Steps(1);
    // One step's worth, 5 * 0.02: the 30 frames of standing time are not made up for.
    EXPECT_NEAR(ball->GetTransform().Position().x, 0.1f, 1e-5f);
}

TEST_F(PhysicsLifecycle, TemplatesSetEveryPhysicsFieldAndCopiesKeepThem) {
    ASSERT_TRUE(Layers::Load());
    const Template* t = Resources::LoadTemplate("Prefabs/PhysicsBall");
    ASSERT_NE(t, nullptr);
    SceneObject* ball = Instantiate(t);
    auto* sphere = ball->GetComponent<SphereCollider>();
    auto* rb = ball->GetComponent<RigidBody>();
    ASSERT_TRUE(sphere && rb);
    EXPECT_EQ(ball->Layer(), Layers::NameToLayer("Launcher"));
    EXPECT_EQ(sphere->Radius(), 0.3f);
    EXPECT_EQ(sphere->Material().BounceCombine, PhysicsCombine::Maximum);
    EXPECT_EQ(rb->Mass(), 2.0f);
    EXPECT_FALSE(rb->UseGravity());
    EXPECT_EQ(rb->Constraints(), RigidBodyConstraints::FreezePositionY);
    // A split copies a live ball; the copy rolls with the same settings.
    rb->SetVelocity({4, 0, 0});
    Steps(5);
    SceneObject* copy = Instantiate(*ball, ball->GetTransform().Parent());
    copy->GetTransform().SetPosition({0, 0.8f, 3});
    copy->GetComponent<RigidBody>()->SetVelocity({4, 0, 0});
    Steps(10);
    EXPECT_EQ(copy->GetComponent<RigidBody>()->Mass(), 2.0f);
    // The copy was placed at x = 0 and rolls 10 steps of 0.02 s at 4 units a second, which is 0.8.
    EXPECT_NEAR(copy->GetTransform().Position().x, 0.8f, 1e-4f);
    // Exact, because gravity is off and the constraint freezes y.
    EXPECT_EQ(copy->GetTransform().Position().y, 0.8f);
}

TEST_F(PhysicsLifecycle, TheLayerMatrixFromDataDecidesWhoMeets) {
    ASSERT_TRUE(Layers::Load());
    SceneObject* wall = Box({3, 0.8f, 0}, {1, 1, 4});
    wall->SetLayer(Layers::NameToLayer("Wall"));
    SceneObject* potting = Ball({0, 0.8f, 0}, {5, 0, 0});
    potting->SetLayer(Layers::NameToLayer("LauncherIn"));
    SceneObject* rolling = Ball({0, 0.8f, 2}, {5, 0, 0});
    rolling->SetLayer(Layers::NameToLayer("Launcher"));
    // Unhindered, either ball would get to 5 * 60 * 0.02 = 6, well beyond the wall's near face at
    // x = 2.5.
    Steps(60);
    EXPECT_GT(potting->GetTransform().Position().x, 4.0f);  // passes through
    EXPECT_LT(rolling->GetTransform().Position().x, 2.3f);  // rebounds
}

TEST_F(PhysicsLifecycle, BadTemplateValuesAreReportedAndTakeNoPart) {
    TestSupport::LogCapture log;
    const Template* t = Resources::LoadTemplate("Prefabs/BrokenBall");
    ASSERT_NE(t, nullptr);
    SceneObject* o = Instantiate(t);
    Steps(3);
    EXPECT_TRUE(log.Contains("radius", LogLevel::Error)) << log.Joined();
    EXPECT_TRUE(log.Contains("mass", LogLevel::Error)) << log.Joined();
    // The refused mass leaves the body at 1.
    EXPECT_EQ(o->GetComponent<RigidBody>()->Mass(), 1.0f);
    SceneObject::DestroyNow(o);
    // DestroyNow takes effect at once, so the count is right without another step.
    EXPECT_EQ(world.SimulatedObjectCount(), 0u);
}

TEST_F(PhysicsLifecycle, WithoutAWorldCollidersSayWhy) {
    TestSupport::LogCapture log;
    // A second runtime beside the fixture's, without a physics world. The object created next
    // belongs to it, as the counts of the late world show.
    Runtime bare;
    SceneObject* o = SceneObject::Create("Lonely");
    o->AddComponent<SphereCollider>();
    EXPECT_TRUE(log.Contains("no physics world", LogLevel::Error));
    auto& body = o->AddComponent<RigidBody>();
    // The link between collider and body is made by a world, so it is absent even though both sit
    // on one object.
    EXPECT_EQ(o->GetComponent<SphereCollider>()->AttachedRigidBody(), nullptr);
    // Installed late, the world takes them in.
    PhysicsWorld& late = PhysicsWorld::Install(bare);
    EXPECT_EQ(late.ColliderCount(), 1u);
    EXPECT_EQ(late.BodyCount(), 1u);
    EXPECT_EQ(o->GetComponent<SphereCollider>()->AttachedRigidBody(), &body);
    bare.RunFrames(5, 0.02f);
    EXPECT_LT(o->GetTransform().Position().y, 0.0f);
}

TEST_F(PhysicsLifecycle, ChangingShapesAndModesAtRunTimeTakesEffect) {
    SceneObject* wall = Box({3, 0.8f, 0}, {1, 1, 4});
    SceneObject* ball = Ball({0, 0.8f, 0}, {});
    std::array<RaycastHit, 4> hits{};
    ball->GetComponent<SphereCollider>()->SetRadius(0.5f);
    // The new radius counts without a step in between. The cast sphere touches the ball when its
    // centre is at -(0.5 + 0.1), which is 2.4 from -3; the wall is the second hit.
    ASSERT_EQ(world.SphereCast({-3, 0.8f, 0}, 0.1f, {1, 0, 0}, hits), 2);
    EXPECT_NEAR(hits[0].Distance, 2.4f, 1e-3f);
    wall->GetComponent<BoxCollider>()->SetSize({3, 1, 4});
    wall->GetTransform().SetLocalScale({2, 1, 1});  // 6 wide: its face now at x = 0
    // Moves the ball behind the start of the next cast, so that the wall is the only hit.
    ball->GetTransform().SetPosition({-3, 0.8f, 0});
    Steps(1);
    ASSERT_EQ(world.SphereCast({-1, 0.8f, 0}, 0.1f, {1, 0, 0}, hits), 1);
    // From -1 to the face at 0 is 1, less the cast radius of 0.1.
    EXPECT_NEAR(hits[0].Distance, 0.9f, 1e-3f);
    // A kinematic ball ignores velocity; back to dynamic it moves again.
    auto& rb = *ball->GetComponent<RigidBody>();
    rb.SetKinematic(true);
    rb.SetVelocity({3, 0, 0});
    Steps(5);
    EXPECT_EQ(ball->GetTransform().Position().x, -3.0f);
    rb.SetKinematic(false);
    // Set again after the switch, as the velocity given to the kinematic body isn't relied on; 5
    // steps at 3 units a second then add 0.3.
    rb.SetVelocity({3, 0, 0});
    Steps(5);
    EXPECT_NEAR(ball->GetTransform().Position().x, -2.7f, 1e-4f);
}

}  // namespace
}  // namespace PhysicsTest
