/*
 * Checks what the world's sphere casts, raycasts and overlap queries report about placed
 * colliders. Most tests set up boxes along the x axis, cast from near the origin and compare the
 * returned count, the order of hits and their distances with values worked out from the box faces.
 * Results go into a buffer owned by the caller, and only the entries below the returned count
 * belong to that query. Later tests add mesh colliders and a body with child colliders, where
 * simulation steps and contact hooks come into play.
 */
#include "tests/engine/physics/PhysicsScene.h"

#include "engine/physics/MeshCollider.h"

#include <array>

namespace PhysicsTest {
namespace {

class QueryTest : public Scene {
protected:
    // Reused by the casts of a test, so entries past the latest count may be left from an earlier
    // cast.
    std::array<RaycastHit, 10> hits{};
};

TEST_F(QueryTest, SphereCastFindsWallsAtTheirDistancesWithNormals) {
    Collider* east = Box({3, 0.8f, 0}, {1, 1, 4})->GetComponent<Collider>();
    Collider* farEast = Box({6, 0.8f, 0}, {1, 1, 4})->GetComponent<Collider>();
    Collider* north = Box({0, 0.8f, 4}, {4, 1, 1})->GetComponent<Collider>();
    struct Case {
        Vec3 Direction;
        std::vector<Collider*> Expected;
        std::vector<float> Distances;
        Vec3 Normal;
    };
    // A distance is how far the sphere's centre travels before it touches. The wall at x = 3 is 1
    // thick, so its near face is at 2.5 and a radius of 0.3 leaves 2.2; the one at 6 gives 5.5 -
    // 0.3 = 5.2.
    const Case cases[] = {
        {{1, 0, 0}, {east, farEast}, {2.2f, 5.2f}, {-1, 0, 0}},
        {{0, 0, 1}, {north}, {3.2f}, {0, 0, -1}},
        {{0, 0, -1}, {}, {}, {}},
        {{2, 0, 0}, {east, farEast}, {2.2f, 5.2f}, {-1, 0, 0}},  // the direction need not be unit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "direction " << c.Direction.x << "," << c.Direction.z);
        int n = world.SphereCast({0, 0.8f, 0}, 0.3f, c.Direction, hits, 45.0f);
        // Stops the test on a wrong count, since the loop below indexes the expected lists by n.
        ASSERT_EQ(n, static_cast<int>(c.Expected.size()));
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(hits[i].HitCollider, c.Expected[i]);
            EXPECT_NEAR(hits[i].Distance, c.Distances[i], 1e-3f);
            EXPECT_NEAR(hits[i].Normal.x, c.Normal.x, 1e-3f);
            EXPECT_NEAR(hits[i].Normal.z, c.Normal.z, 1e-3f);
        }
        if (n > 0) {
            // The touch point lies one radius beyond the centre's travel: 2.2 + 0.3 = 2.5 along x.
            // The direction is normalized here because {2, 0, 0} would double the projection.
            EXPECT_NEAR(Vec3::Dot(hits[0].Point, c.Direction.Normalized()), c.Distances[0] + 0.3f, 1e-3f);
        }
    }
    // Short casts stop at their distance.
    EXPECT_EQ(world.SphereCast({0, 0.8f, 0}, 0.3f, {1, 0, 0}, hits, 3.0f), 1);
    // The first wall is touched at 2.2 and the second at 5.2, so a limit of 3 finds one and a
    // limit of 2 finds none.
    EXPECT_EQ(world.SphereCast({0, 0.8f, 0}, 0.3f, {1, 0, 0}, hits, 2.0f), 0);
}

TEST_F(QueryTest, LayerMaskAndTriggerSwitchChooseWhatIsHit) {
    Layers::SetName(8, "Wall");
    Layers::SetName(9, "OuterWall");
    // The trigger spans x from 1.25 to 1.75, in front of both walls, so it comes first whenever
    // triggers are reported.
    SceneObject* zone = Box({1.5f, 0.8f, 0}, {0.5f, 1, 4}, 0, true);
    SceneObject* wall = Box({3, 0.8f, 0}, {1, 1, 4});
    wall->SetLayer(8);
    SceneObject* outer = Box({6, 0.8f, 0}, {1, 1, 4});
    outer->SetLayer(9);
    // Gathers the colliders in the order of the hits, so a single comparison checks the count, the
    // identity and the order.
    auto cast = [&](std::uint32_t mask, QueryTriggers t = QueryTriggers::UseGlobal) {
        int n = world.SphereCast({0, 0.8f, 0}, 0.3f, {1, 0, 0}, hits, 45.0f, mask, t);
        std::vector<Collider*> got;
        for (int i = 0; i < n; ++i) got.push_back(hits[i].HitCollider);
        return got;
    };
    Collider* z = zone->GetComponent<Collider>();
    Collider* w = wall->GetComponent<Collider>();
    Collider* o = outer->GetComponent<Collider>();
    EXPECT_EQ(cast(PhysicsWorld::AllLayers), (std::vector<Collider*>{z, w, o}));
    EXPECT_EQ(cast(Layers::GetMask({"Wall", "OuterWall"})), (std::vector<Collider*>{w, o}));
    EXPECT_EQ(cast(Layers::GetMask({"OuterWall"})), (std::vector<Collider*>{o}));
    world.SetQueriesHitTriggers(false);
    EXPECT_EQ(cast(PhysicsWorld::AllLayers), (std::vector<Collider*>{w, o}));
    // A query's own trigger setting overrules the world's switch in both directions: Collide finds
    // the zone with the switch off, and Ignore skips it below with the switch on.
    EXPECT_EQ(cast(PhysicsWorld::AllLayers, QueryTriggers::Collide), (std::vector<Collider*>{z, w, o}));
    world.SetQueriesHitTriggers(true);
    EXPECT_EQ(cast(PhysicsWorld::AllLayers, QueryTriggers::Ignore), (std::vector<Collider*>{w, o}));
}

TEST_F(QueryTest, CastsStartingInsideReportThoseCollidersFirstAtZero) {
    Collider* around = Box({0, 0.8f, 0}, {2, 1, 2})->GetComponent<Collider>();
    Collider* ahead = Box({3, 0.8f, 0}, {1, 1, 4})->GetComponent<Collider>();
    // Touching the face of a wall after a reflection counts as inside too.
    Collider* touched = Box({-1.3f - 0.5f, 0.8f, 0}, {1, 1, 4})->GetComponent<Collider>();
    // The sphere's centre is on the left face of the first box, and its surface just reaches x =
    // -1.3, the right face of the touched wall. The wall ahead is still 2.5 + 1.0 - 0.3 = 3.2
    // away.
    int n = world.SphereCast({-1.0f, 0.8f, 0}, 0.3f, {1, 0, 0}, hits, 45.0f);
    ASSERT_EQ(n, 3);
    EXPECT_EQ(hits[0].HitCollider, around);
    EXPECT_EQ(hits[1].HitCollider, touched);
    // With no travel there is no point of first contact to report, so these hits carry the cast's
    // origin and its reversed direction instead.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(hits[i].Distance, 0.0f);
        EXPECT_EQ(hits[i].Point, (Vec3{-1.0f, 0.8f, 0}));
        EXPECT_EQ(hits[i].Normal, (Vec3{-1, 0, 0}));
    }
    EXPECT_EQ(hits[2].HitCollider, ahead);
    EXPECT_NEAR(hits[2].Distance, 3.2f, 1e-3f);

    RaycastHit hit;
    ASSERT_TRUE(world.Raycast({0, 0.8f, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.HitCollider, around);
    EXPECT_EQ(hit.Distance, 0.0f);
    // This ray starts past the first box, which ends at x = 1, so it travels freely to the face at
    // 2.5.
    ASSERT_TRUE(world.Raycast({1.5f, 0.8f, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.HitCollider, ahead);
    EXPECT_NEAR(hit.Distance, 1.0f, 1e-4f);
    EXPECT_NEAR(hit.Point.x, 2.5f, 1e-4f);
}

TEST_F(QueryTest, AFullBufferKeepsTheNearestHits) {
    std::vector<Collider*> walls;
    // Walls stand at x = 2, 4, up to 12, all within the cast's reach; with room for three, those
    // at 2, 4 and 6 must be kept.
    for (int i = 0; i < 6; ++i) walls.push_back(Box({2.0f + 2 * i, 0.8f, 0}, {0.5f, 1, 4})->GetComponent<Collider>());
    std::array<RaycastHit, 3> few{};
    ASSERT_EQ(world.SphereCast({0, 0.8f, 0}, 0.3f, {1, 0, 0}, few, 100.0f), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(few[i].HitCollider, walls[i]);
    // An empty buffer yields 0 even though walls lie in the way, so a count of 0 does not prove a
    // clear path.
    EXPECT_EQ(world.SphereCast({0, 0.8f, 0}, 0.3f, {1, 0, 0}, std::span<RaycastHit>{}, 100.0f), 0);
}

TEST_F(QueryTest, BadArgumentsAreRefusedOrHitNothing) {
    Box({3, 0.8f, 0}, {1, 1, 4});
    // A negative or NaN radius throws, while a zero direction, a NaN origin or a negative distance
    // just finds nothing. Callers need to handle only the first kind as an error.
    EXPECT_THROW(world.SphereCast({0, 0.8f, 0}, -1.0f, {1, 0, 0}, hits), ArgumentOutOfRangeError);
    EXPECT_THROW(world.SphereCast({0, 0.8f, 0}, NAN, {1, 0, 0}, hits), ArgumentOutOfRangeError);
    EXPECT_EQ(world.SphereCast({0, 0.8f, 0}, 0.3f, {0, 0, 0}, hits), 0);
    EXPECT_EQ(world.SphereCast({NAN, 0.8f, 0}, 0.3f, {1, 0, 0}, hits), 0);
    EXPECT_EQ(world.SphereCast({0, 0.8f, 0}, 0.3f, {1, 0, 0}, hits, -1.0f), 0);
    EXPECT_EQ(world.SphereCast({0, 0.8f, 0}, 0.3f, {1, 0, 0}, hits), 1);  // unbounded by default
    std::array<Collider*, 4> found{};
    EXPECT_THROW(world.OverlapSphere({}, -1.0f, found), ArgumentOutOfRangeError);
}

TEST_F(QueryTest, QueriesSeeCollidersAddedAndMovedThisFrame) {
    SceneObject* wall = Box({3, 0.8f, 0}, {1, 1, 4});
    // No step has run yet, so a new collider must be visible to queries straight away.
    EXPECT_EQ(world.SphereCast({0, 0.8f, 0}, 0.3f, {1, 0, 0}, hits), 1);
    Steps(1);
    wall->GetTransform().SetPosition({5, 0.8f, 0});
    Steps(1);
    ASSERT_EQ(world.SphereCast({0, 0.8f, 0}, 0.3f, {1, 0, 0}, hits), 1);
    // The moved wall's near face is at 4.5, which leaves 4.2 after the radius.
    EXPECT_NEAR(hits[0].Distance, 4.2f, 1e-3f);
    wall->GetComponent<Collider>()->SetEnabled(false);
    // No step lies between disabling and casting, so the change must take effect at once.
    EXPECT_EQ(world.SphereCast({0, 0.8f, 0}, 0.3f, {1, 0, 0}, hits), 0);
}

TEST_F(QueryTest, OverlapSphereListsTouchingColliders) {
    Collider* a = Box({1, 0.8f, 0}, {1, 1, 1})->GetComponent<Collider>();
    Collider* b = Box({-1, 0.8f, 0}, {1, 1, 1}, 0, true)->GetComponent<Collider>();
    Box({5, 0.8f, 0}, {1, 1, 1});
    std::array<Collider*, 4> found{};
    // The two near boxes have faces at x = 0.5 and -0.5, so a radius of 0.6 reaches 0.1 into each.
    // The third starts at 4.5 and stays out.
    ASSERT_EQ(world.OverlapSphere({0, 0.8f, 0}, 0.6f, found), 2);
    EXPECT_EQ(found[0], a);
    EXPECT_EQ(found[1], b);
    EXPECT_EQ(world.OverlapSphere({0, 0.8f, 0}, 0.6f, found, PhysicsWorld::AllLayers, QueryTriggers::Ignore), 1);
}

TEST_F(QueryTest, MeshCollidersServeAsFloorsAndAsConvexBodies) {
    SceneObject* floor = SceneObject::Create("Floor");
    auto& mesh = floor->AddComponent<MeshCollider>();
    // Two triangles share the diagonal from corner 0 to corner 2. Their index order makes the
    // faces point up, which the normal check below relies on.
    mesh.SetMesh({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}, {0, 2, 1, 0, 3, 2});
    RaycastHit hit;
    ASSERT_TRUE(world.Raycast({1, 2, 1}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.HitCollider, &mesh);
    EXPECT_NEAR(hit.Distance, 2.0f, 1e-4f);
    EXPECT_NEAR(hit.Normal.y, 1.0f, 1e-4f);
    // A placed mesh: hits come back in world space.
    SceneObject* ledge = SceneObject::Create("Ledge");
    ledge->GetTransform().SetPosition({20, -1, 0});
    ledge->AddComponent<MeshCollider>().SetMesh({{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}}, {0, 2, 1, 0, 3, 2});
    ASSERT_EQ(world.SphereCast({20.2f, 2, 0}, 0.3f, {0, -1, 0}, hits), 1);
    // The sphere falls from y = 2 to a surface at y = -1: 3 units less the radius of 0.3. A hit
    // left in the mesh's own space would miss this and the x position of 20.2.
    EXPECT_NEAR(hits[0].Distance, 2.7f, 1e-3f);
    EXPECT_NEAR(hits[0].Point.y, -1.0f, 1e-3f);
    EXPECT_NEAR(hits[0].Point.x, 20.2f, 1e-3f);
    EXPECT_NEAR(hits[0].Normal.y, 1.0f, 1e-3f);

    SceneObject* ball = SceneObject::Create("Ball");
    ball->GetTransform().SetPosition({0, 2, 0});
    ball->AddComponent<SphereCollider>().SetRadius(0.3f);
    ball->AddComponent<RigidBody>();
    SceneObject* cube = SceneObject::Create("Cube");
    cube->GetTransform().SetPosition({2, 2, 2});
    auto& hull = cube->AddComponent<MeshCollider>();
    // The index list is empty: the eight corners alone describe the cube, which is then made
    // convex so that it can move as a body.
    hull.SetMesh({{-.5f, -.5f, -.5f}, {.5f, -.5f, -.5f}, {.5f, .5f, -.5f}, {-.5f, .5f, -.5f},
                  {-.5f, -.5f, .5f}, {.5f, -.5f, .5f}, {.5f, .5f, .5f}, {-.5f, .5f, .5f}},
                 {});
    hull.SetConvex(true);
    cube->AddComponent<RigidBody>();
    // Three seconds, long enough to fall from height 2 and settle. The ball then rests at its
    // radius, 0.3, and the cube at half its edge, 0.5.
    Steps(150);
    EXPECT_NEAR(ball->GetTransform().Position().y, 0.3f, 0.03f);
    EXPECT_NEAR(cube->GetTransform().Position().y, 0.5f, 0.05f);
    // Three vertices allow indices 0 to 2, so 3 is out of range. The next call fails because two
    // indices do not make a whole triangle.
    EXPECT_THROW(mesh.SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 3}), ArgumentError);
    EXPECT_THROW(mesh.SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1}), ArgumentError);
}

TEST_F(QueryTest, ChildCollidersOfABodyAreReportedOneByOne) {
    SceneObject* body = SceneObject::Create("Paddle");
    SceneObject* left = SceneObject::Create("Left", &body->GetTransform());
    left->GetTransform().SetLocalPosition({-1, 0, 0});
    Collider* leftBox = &left->AddComponent<BoxCollider>();
    SceneObject* right = SceneObject::Create("Right", &body->GetTransform());
    right->GetTransform().SetLocalPosition({1, 0, 0});
    Collider* rightBox = &right->AddComponent<BoxCollider>();
    auto& rb = body->AddComponent<RigidBody>();
    rb.SetKinematic(true);
    // The box was added to the child before the parent had a body, so attachment must not depend
    // on the order of creation.
    EXPECT_EQ(leftBox->AttachedRigidBody(), &rb);
    ASSERT_EQ(world.SphereCast({5, 0, 0}, 0.1f, {-1, 0, 0}, hits), 2);
    EXPECT_EQ(hits[0].HitCollider, rightBox);
    EXPECT_EQ(hits[1].HitCollider, leftBox);
    EXPECT_EQ(leftBox->AttachedRigidBody(), &rb);
    // Aimed along z at the left child only: its face is at z = 0.5, so the centre travels 2.2
    // units, about 19 of the 30 steps.
    SceneObject* ball = Ball({-1, 0, 3}, {0, 0, -6});
    auto& hooks = ball->AddComponent<ContactRecorder>();
    auto& bodyHooks = body->AddComponent<ContactRecorder>();
    auto& childHooks = left->AddComponent<ContactRecorder>();
    Steps(30);
    ASSERT_EQ(hooks.Starts, 1);
    EXPECT_EQ(hooks.Last.Other, leftBox);
    EXPECT_EQ(hooks.Last.OtherBody, &rb);
    // Both the collider's object and its body's object hear it.
    EXPECT_EQ(childHooks.Starts, 1);
    ASSERT_EQ(bodyHooks.Starts, 1);
    // The body's own object has no collider, so Self names the child that was struck.
    EXPECT_EQ(bodyHooks.Last.Self, leftBox);
    // The body moves as one: both children follow it.
    body->GetTransform().SetPosition({0, 0, -10});
    Steps(1);
    ASSERT_EQ(world.SphereCast({5, 0, -10}, 0.1f, {-1, 0, 0}, hits), 2);
    // The right child's face is at x = 1.5, so 5 - 1.5 - 0.1 = 3.4, the same gap as before the
    // move.
    EXPECT_NEAR(hits[0].Distance, 3.4f, 1e-3f);
}

}  // namespace
}  // namespace PhysicsTest
