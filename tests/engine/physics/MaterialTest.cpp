/*
 * Checks how two colliders' materials combine and how a collider's centre offset shifts its
 * contacts. The combine function is first tested alone with plain numbers, then through real
 * rebounds, where the ball's speed after hitting a wall shows the bounciness the world used. The
 * last test moves collider centres away from their objects and expects casts, contacts and body
 * positions to agree on where the shapes are.
 */
#include "tests/engine/physics/PhysicsScene.h"

#include <array>

namespace PhysicsTest {
namespace {

using C = PhysicsCombine;

struct CombineCase {
    C ModeA, ModeB;
    float Expected;  // for 0.2 and 0.8
};

TEST(PhysicsCombineTest, TheLaterModeOfTheTwoWins) {
    // With 0.2 and 0.8, averaging gives 0.5, the minimum 0.2, the product 0.16 and the maximum
    // 0.8, so the result tells which mode was used. Together the rows rank Average below Minimum
    // below Multiply below Maximum.
    const CombineCase cases[] = {
        {C::Average, C::Average, 0.5f},   {C::Average, C::Minimum, 0.2f},  {C::Minimum, C::Multiply, 0.16f},
        {C::Multiply, C::Average, 0.16f}, {C::Maximum, C::Minimum, 0.8f},  {C::Average, C::Maximum, 0.8f},
    };
    for (const CombineCase& c : cases) {
        EXPECT_NEAR(CombinePhysics(0.2f, c.ModeA, 0.8f, c.ModeB), c.Expected, 1e-6f);
        // Swapping the sides, each value with its own mode, must not change the result.
        EXPECT_NEAR(CombinePhysics(0.8f, c.ModeB, 0.2f, c.ModeA), c.Expected, 1e-6f);
    }
}

class MaterialTest : public Scene {};

TEST_F(MaterialTest, BouncinessOfBothSidesSetsTheRebound) {
    struct Case {
        float Ball, Wall;
        C BallMode;
        float KeptSpeed;  // share of the normal speed after the rebound
    };
    // The wall keeps the Average mode that Box gives it, so the ball's mode decides. Bounciness 1
    // against 0 averages to 0.5, and 8 units/s comes back as 4.
    const Case cases[] = {{1, 1, C::Average, 1.0f}, {1, 0, C::Average, 0.5f}, {1, 0, C::Maximum, 1.0f},
                          {1, 0, C::Minimum, 0.0f}, {0.5f, 0.5f, C::Multiply, 0.25f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Ball << " against " << c.Wall);
        SceneObject* wall = Box({3, 0.8f, 0}, {1, 1, 4}, c.Wall);
        SceneObject* ball = Ball({0, 0.8f, 0}, {8, 0, 0});
        ball->GetComponent<SphereCollider>()->SetMaterial({0, c.Ball, C::Average, c.BallMode});
        // The centre has 2.2 units to travel to contact (2.5 - 0.3), about 14 steps at 8 units/s,
        // so 40 steps leave time for the rebound.
        Steps(40);
        EXPECT_NEAR(-ball->GetComponent<RigidBody>()->Velocity().x, 8.0f * c.KeptSpeed, 0.1f);
        SceneObject::DestroyNow(ball);
        SceneObject::DestroyNow(wall);
    }
}

TEST_F(MaterialTest, CentresMoveShapesAndOffsetShapesStayOnTheirBody) {
    SceneObject* wall = Box({3, 0.8f, 0}, {1, 1, 4});
    wall->GetComponent<BoxCollider>()->SetCenter({1, 0, 0});
    std::array<RaycastHit, 2> hits{};
    ASSERT_EQ(world.SphereCast({0, 0.8f, 0}, 0.3f, {1, 0, 0}, hits), 1);
    // The offset puts the wall's centre at x = 4 and its near face at 3.5; less the cast radius of
    // 0.3 that leaves 3.2.
    EXPECT_NEAR(hits[0].Distance, 3.2f, 1e-3f);
    // A ball whose sphere sits 1 unit ahead of its origin meets the wall 1 unit earlier.
    SceneObject* ball = Ball({0, 0.8f, 0}, {5, 0, 0});
    ball->GetComponent<SphereCollider>()->SetCenter({1, 0, 0});
    Steps(60);
    EXPECT_LT(ball->GetComponent<RigidBody>()->Velocity().x, 0.0f);
    EXPECT_LT(ball->GetTransform().Position().x, 3.5f - 1.0f - 0.3f + 0.05f);
    EXPECT_EQ(ball->GetTransform().Position().y, 0.8f);
}

}  // namespace
}  // namespace PhysicsTest
