/*
 * Checks which trigger and collision callbacks reach each side of a pair, and how often, when
 * objects cross, rest, bounce, change layer or vanish. Each test builds a small scene from the
 * fixture's boxes and balls, hangs recorders on the objects whose callbacks it counts, advances
 * the world with Steps and then reads the counts. Recorders live on the objects they watch, so a
 * test that destroys an object no longer reads that side's recorder.
 */
#include "tests/engine/physics/PhysicsScene.h"

#include <cmath>
#include <functional>

namespace PhysicsTest {
namespace {

class TriggerTest : public Scene {
protected:
    /// A ball at rest inside a trigger box, both with recorders, after the enter.
    struct Inside {
        SceneObject* Ball;
        SceneObject* Zone;
        ContactRecorder* BallHooks;
        ContactRecorder* ZoneHooks;
    };
    // Both centres coincide, so a single step is enough for the enter on each side. Callers start
    // from one enter each and count on from there.
    Inside BallInZone() {
        Inside s;
        s.Zone = Box({0, 0.8f, 0}, {2, 1, 2}, 0.0f, true);
        s.ZoneHooks = &s.Zone->AddComponent<ContactRecorder>();
        s.Ball = Ball({0, 0.8f, 0}, {});
        s.BallHooks = &s.Ball->AddComponent<ContactRecorder>();
        Steps(1);
        // ASSERT_EQ needs a function that returns void, so a helper returning a value has to use
        // EXPECT_EQ.
        EXPECT_EQ(s.ZoneHooks->Enters, 1);
        EXPECT_EQ(s.BallHooks->Enters, 1);
        return s;
    }
};

TEST_F(TriggerTest, EnterAndLeaveOncePerCrossing) {
    // The walls' inner faces are at 4.5 - 0.5 = 4 on either side, so the ball shuttles back and
    // forth through the zone between them.
    Box({4.5f, 0.8f, 0}, {1, 1, 4});
    Box({-4.5f, 0.8f, 0}, {1, 1, 4});
    SceneObject* zone = Box({0, 0.8f, 0}, {1, 1, 1}, 0.0f, true);
    auto& zoneHooks = zone->AddComponent<ContactRecorder>();
    SceneObject* ball = Ball({-3, 0.8f, 0}, {6, 0, 0});
    auto& ballHooks = ball->AddComponent<ContactRecorder>();
    int crossings = 0;
    bool wasInside = false;
    for (int i = 0; i < 500; ++i) {
        // Contacts are found at the placement a step starts from.
        bool inside = std::fabs(ball->GetTransform().Position().x) < 0.5f + 0.3f;
        // Only the change from outside to inside counts, which gives a number of crossings that
        // doesn't depend on the callbacks.
        if (inside && !wasInside) ++crossings;
        wasInside = inside;
        Steps(1);
    }
    EXPECT_GE(crossings, 7);
    EXPECT_EQ(zoneHooks.Enters, crossings);
    EXPECT_EQ(ballHooks.Enters, crossings);
    // A ball that ends inside has entered without leaving yet: 8 crossings ending inside mean 7
    // leaves.
    EXPECT_EQ(zoneHooks.Leaves, crossings - (wasInside ? 1 : 0));
    EXPECT_EQ(ballHooks.Leaves, zoneHooks.Leaves);
    EXPECT_EQ(zoneHooks.Starts, 0);
    EXPECT_EQ(zoneHooks.EnteredBy.front(), ball->GetComponent<Collider>());
}

TEST_F(TriggerTest, LeaveWhenEitherSideIsDisabledOrDestroyedInside) {
    struct Case {
        const char* Name;
        std::function<void(Inside&)> Leave;
        std::function<void(Inside&)> Back;  // null when the side is gone
        bool BallSideHears;                 // the ball's own recorder still hears the leave
    };
    const Case cases[] = {
        {"ball collider disabled", [](Inside& s) { s.Ball->GetComponent<Collider>()->SetEnabled(false); },
         [](Inside& s) { s.Ball->GetComponent<Collider>()->SetEnabled(true); }, true},
        {"zone collider disabled", [](Inside& s) { s.Zone->GetComponent<Collider>()->SetEnabled(false); },
         [](Inside& s) { s.Zone->GetComponent<Collider>()->SetEnabled(true); }, true},
        // Its recorder comes after the collider, so it is still active when the collider goes.
        {"ball deactivated", [](Inside& s) { s.Ball->SetActive(false); }, [](Inside& s) { s.Ball->SetActive(true); },
         true},
        {"zone deactivated", [](Inside& s) { s.Zone->SetActive(false); }, [](Inside& s) { s.Zone->SetActive(true); },
         true},
        {"ball body disabled", [](Inside& s) { s.Ball->GetComponent<RigidBody>()->SetEnabled(false); },
         [](Inside& s) { s.Ball->GetComponent<RigidBody>()->SetEnabled(true); }, true},
        {"ball destroyed at once", [](Inside& s) { SceneObject::DestroyNow(s.Ball); }, nullptr, false},
        {"ball destroyed at frame end", [](Inside& s) { SceneObject::Destroy(s.Ball); }, nullptr, false},
        {"zone destroyed at once", [](Inside& s) { SceneObject::DestroyNow(s.Zone); }, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Inside s = BallInZone();
        // rfind with position 0 can match only at the start, so this is a prefix test. The case
        // names therefore decide which pointers are used below, and renaming a case can make the
        // test read a destroyed object.
        bool zoneSurvives = std::string(c.Name).rfind("zone destroyed", 0) != 0;
        bool ballSurvives = std::string(c.Name).rfind("ball destroyed", 0) != 0;
        c.Leave(s);
        // A leave wrongly repeated on the second step would show as a count of 2.
        Steps(2);
        if (zoneSurvives) {
            EXPECT_EQ(s.ZoneHooks->Leaves, 1);
            EXPECT_EQ(s.ZoneHooks->Enters, 1);
        }
        if (ballSurvives) {
            EXPECT_EQ(s.BallHooks->Leaves, c.BallSideHears ? 1 : 0);
        }
        // An empty std::function tests false, which skips the cases where one side is gone for
        // good.
        if (c.Back) {
            c.Back(s);
            Steps(1);
            EXPECT_EQ(s.ZoneHooks->Enters, 2);
            EXPECT_EQ(s.BallHooks->Enters, 2);
            // Coming back adds an enter but must not add another leave.
            EXPECT_EQ(s.ZoneHooks->Leaves, 1);
        }
        // Each case removes what is left of its pair, so the world is empty for the check below
        // and for the next case.
        if (ballSurvives) SceneObject::DestroyNow(s.Ball);
        if (zoneSurvives) SceneObject::DestroyNow(s.Zone);
        EXPECT_EQ(world.SimulatedObjectCount(), 0u);
    }
}

TEST_F(TriggerTest, HooksMayDestroyEitherSideWithoutBreakingTheStep) {
    struct Case {
        const char* Name;
        bool DestroyBall, DestroyZone, Deferred;
    };
    const Case cases[] = {{"ball", true, false, false},
                          {"zone", false, true, false},
                          {"both", true, true, false},
                          {"both at frame end", true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SceneObject* zone = Box({0, 0.8f, 0}, {2, 1, 2}, 0.0f, true);
        auto& zoneHooks = zone->AddComponent<ContactRecorder>();
        // Two balls enter in the same step; the first hook may take the second one away.
        SceneObject* a = Ball({-1.5f, 0.8f, 0}, {10, 0, 0});
        // Each ball's edge starts at 1.5 - 0.3 = 1.2, just outside the zone's face at 1, and equal
        // opposite speeds bring both in together.
        SceneObject* b = Ball({1.5f, 0.8f, 0}, {-10, 0, 0});
        int leavesSeen = 0;
        zoneHooks.OnEnter = [&](Collider& other) {
            // Both functions have the same signature, so one pointer can hold either and the hook
            // needs no second branch.
            auto destroy = c.Deferred ? &SceneObject::Destroy : &SceneObject::DestroyNow;
            if (c.DestroyBall) destroy(&other.Owner());
            if (c.DestroyZone && zone->IsAlive()) destroy(zone);
        };
        zoneHooks.OnLeave = [&](Collider&) { ++leavesSeen; };
        Steps(20);
        // zoneHooks refers to a component of the zone, so it is read only when the zone was kept.
        // In that case both balls were destroyed on entering, and each still owes the zone a
        // leave.
        if (!c.DestroyZone) {
            EXPECT_EQ(zoneHooks.Enters, 2);
            EXPECT_EQ(zoneHooks.Leaves, 2);
        }
        // The hooks capture this iteration's locals by reference, so the objects have to go before
        // those leave scope.
        runtime.ClearScene();
        EXPECT_EQ(world.SimulatedObjectCount(), 0u);
        EXPECT_EQ(world.ColliderCount(), 0u);
        (void)a;
        (void)b;
        (void)leavesSeen;
    }
}

TEST_F(TriggerTest, BodiesCreatedAndDestroyedInOneFrameLeaveNothingBehind) {
    for (bool deferred : {false, true}) {
        SceneObject* ball = Ball({0, 0.8f, 0}, {3, 0, 0});
        // The body has a velocity and a force but is destroyed before the first call to Steps, so
        // nothing of either may linger in the world.
        ball->GetComponent<RigidBody>()->AddForce({5, 0, 0});
        if (deferred)
            SceneObject::Destroy(ball);
        else
            SceneObject::DestroyNow(ball);
        Steps(2);
        EXPECT_EQ(world.BodyCount(), 0u);
        EXPECT_EQ(world.SimulatedObjectCount(), 0u);
    }
}

TEST_F(TriggerTest, CollisionStartsOncePerContact) {
    SceneObject* wall = Box({3, 0.8f, 0}, {1, 1, 10});
    auto& wallHooks = wall->AddComponent<ContactRecorder>();
    SceneObject* ball = Ball({0, 0.8f, 0}, {5, 0, 1});
    // Without rebound the touch stays unbroken; a ball that bounced would start a new contact on
    // each return.
    ball->GetComponent<SphereCollider>()->SetMaterial({0, 0, PhysicsCombine::Average, PhysicsCombine::Minimum});
    auto& ballHooks = ball->AddComponent<ContactRecorder>();
    // Arrives at 5 units/s without rebounding, then is pressed against the wall: one start.
    Steps(60);
    for (int i = 0; i < 100; ++i) {
        ball->GetComponent<RigidBody>()->AddForce({50, 0, 0});
        Steps(1);
    }
    EXPECT_EQ(ballHooks.Starts, 1);
    EXPECT_EQ(wallHooks.Starts, 1);
    // With one start so far, this is still the record of the arrival, not of the later pressing.
    const Collision& seen = ballHooks.Last;
    EXPECT_EQ(seen.Other, wall->GetComponent<Collider>());
    // The wall is a collider without a body, so the ball's record has none to name, while the
    // wall's record names the ball's.
    EXPECT_EQ(seen.OtherBody, nullptr);
    EXPECT_EQ(seen.Self, ball->GetComponent<Collider>());
    ASSERT_GE(seen.ContactCount, 1);
    // The wall's near face: 3 - 0.5 = 2.5.
    EXPECT_NEAR(seen.GetContact(0).Point.x, 2.5f, 0.02f);
    EXPECT_NEAR(seen.GetContact(0).Normal.x, -1.0f, 1e-4f);  // from the wall towards the ball
    // The other side's velocity less its own: 0 - 5 = -5 as the ball sees it.
    EXPECT_NEAR(seen.RelativeVelocity.x, -5.0f, 0.5f);
    EXPECT_NEAR(wallHooks.Last.GetContact(0).Normal.x, 1.0f, 1e-4f);
    EXPECT_EQ(wallHooks.Last.OtherBody, ball->GetComponent<RigidBody>());
    // Indices run from 0 to ContactCount - 1, so the count itself is the first one out of range.
    EXPECT_THROW(seen.GetContact(seen.ContactCount), IndexOutOfRangeError);
    // Pulled away and back: a second contact.
    ball->GetComponent<RigidBody>()->SetVelocity({-3, 0, 0});
    Steps(30);
    // Back at twice the speed it left with, for as many steps, which is enough to reach the wall
    // again.
    ball->GetComponent<RigidBody>()->SetVelocity({6, 0, 0});
    Steps(30);
    EXPECT_EQ(ballHooks.Starts, 2);
}

TEST_F(TriggerTest, BouncingBallStartsOnceForEveryWallHit) {
    SceneObject* right = Box({4.5f, 0.8f, 0}, {1, 1, 4});
    SceneObject* left = Box({-4.5f, 0.8f, 0}, {1, 1, 4});
    auto& r = right->AddComponent<ContactRecorder>();
    auto& l = left->AddComponent<ContactRecorder>();
    SceneObject* ball = Ball({0, 0.8f, 0}, {12, 0, 0});
    int flips = 0;
    float last = 12;
    for (int i = 0; i < 400; ++i) {
        Steps(1);
        float vx = ball->GetComponent<RigidBody>()->Velocity().x;
        // A hit reverses vx, so its sign changes count the hits independently of the callbacks.
        if ((vx > 0) != (last > 0)) ++flips;
        last = vx;
    }
    EXPECT_GE(flips, 6);
    EXPECT_EQ(r.Starts + l.Starts, flips);
}

TEST_F(TriggerTest, TriggersRideOnTheirBodyAndIgnoreIt) {
    SceneObject* wall = Box({4, 0.8f, 0}, {1, 1, 4});
    auto& wallHooks = wall->AddComponent<ContactRecorder>();
    SceneObject* ball = Ball({0, 0.8f, 0}, {3, 0, 0});
    auto& bodyHooks = ball->AddComponent<ContactRecorder>();
    SceneObject* sensor = SceneObject::Create("Sensor", &ball->GetTransform());
    // The sensor has no body of its own, so its collider attaches to that of the ball above it in
    // the hierarchy.
    auto& ring = sensor->AddComponent<SphereCollider>();
    ring.SetRadius(1.0f);
    ring.SetTrigger(true);
    auto& sensorHooks = sensor->AddComponent<ContactRecorder>();
    Steps(1);
    EXPECT_EQ(ring.AttachedRigidBody(), ball->GetComponent<RigidBody>());
    EXPECT_EQ(sensorHooks.Enters, 0);  // not its own ball
    // Ring edge reaches the wall face (3.5) when the ball is at 2.5: after about 0.83 s.
    Steps(35);
    // Still too early: the 0.83 s fall within the 15 steps that follow.
    EXPECT_EQ(sensorHooks.Enters, 0);
    Steps(15);
    EXPECT_EQ(sensorHooks.Enters, 1);
    EXPECT_EQ(bodyHooks.Enters, 1);  // the body's object hears its trigger too
    EXPECT_EQ(wallHooks.Enters, 1);
    // The wall hears the ring itself, not the ball's solid collider.
    EXPECT_EQ(wallHooks.EnteredBy.back(), &ring);
}

TEST_F(TriggerTest, LayerChangesCountOnTheNextStep) {
    Layers::SetName(8, "Launcher");
    Layers::SetName(9, "Wall");
    Layers::SetName(10, "LauncherIn");
    Layers::SetCollide(8, 9, true);
    // The ball starts on layer 10, which ignores layer 9, and both the wall and the zone are on 9.
    Layers::SetCollide(10, 9, false);
    SceneObject* wall = Box({2, 0.8f, 0}, {1, 1, 4});
    wall->SetLayer(9);
    auto& wallHooks = wall->AddComponent<ContactRecorder>();
    SceneObject* zone = Box({-2, 0.8f, 0}, {1, 1, 4}, 0.0f, true);
    zone->SetLayer(9);
    auto& zoneHooks = zone->AddComponent<ContactRecorder>();
    SceneObject* ball = Ball({0, 0.8f, 0}, {5, 0, 0});
    ball->SetLayer(10);
    Steps(40);  // passes through the wall
    EXPECT_GT(ball->GetTransform().Position().x, 3.0f);
    EXPECT_EQ(wallHooks.Starts, 0);
    // Only the position is reset; the ball keeps its velocity towards +x and so meets the wall
    // again, this time on a layer that collides.
    ball->GetTransform().SetPosition({0, 0.8f, 0});
    ball->SetLayer(8);
    Steps(40);  // now rebounds, then crosses the trigger
    EXPECT_EQ(wallHooks.Starts, 1);
    // The wall's near face is at 2 - 0.5 = 1.5, so the ball has to be on the near side of it.
    EXPECT_LT(ball->GetTransform().Position().x, 1.5f);
    EXPECT_EQ(zoneHooks.Enters, 1);
    // The matrix itself may change too.
    Layers::SetCollide(8, 9, false);
    ball->GetTransform().SetPosition({0, 0.8f, 0});
    // The rebound left the ball moving towards -x, so this time the velocity has to be set as
    // well.
    ball->GetComponent<RigidBody>()->SetVelocity({5, 0, 0});
    Steps(40);
    EXPECT_GT(ball->GetTransform().Position().x, 3.0f);
    EXPECT_EQ(wallHooks.Starts, 1);
}

}  // namespace
}  // namespace PhysicsTest
