/*
 * Flies balls along the aiming line drawn before each launch and fails when the centre strays more
 * than 0.05 units, or the heading more than 1 degree, from it. Fly presses, releases and compares,
 * ExpectOnTheLine judges the report it returns, and NextShot has to run before the next aim on the
 * same level. Sweeps cover the half plane against placed blocks, bare walls and whole levels,
 * while other tests aim near block edges or past random blocks.
 */
#include "tests/game/gameplay/AimingFlight.h"
#include "tests/support/Sanitized.h"

#include <rapidcheck/gtest.h>

#include <cstdlib>

using namespace Engine;
using PlayTest::FlightReport;
using PlayTest::Frame;

namespace {

// The ball's centre keeps this close to the line, and its heading this close to the line's.
constexpr float PathTolerance = 0.05f;
constexpr float TurnTolerance = 1.0f;  // degrees

// The sanitizer build flies every third aim of the sweep.
constexpr int AimStep = TestSupport::Sanitized ? 6 : 2;

// A fixed seed and a modest count, unless RC_PARAMS says otherwise.
[[maybe_unused]] const bool RapidCheckSeeded = [] { return setenv("RC_PARAMS", "seed=20261224 max_success=24", 0) == 0; }();

// A flight that ended before its first sample keeps both maxima at 0 and passes here, which is why
// the sweeps also total their segments. The checks are non-fatal, so a bad aim is reported and the
// sweep goes on.
void ExpectOnTheLine(const FlightReport& r, const std::string& what) {
    EXPECT_LE(r.WorstOffset, PathTolerance) << what << " (ended: " << r.End << ")";
    EXPECT_LE(r.WorstTurn, TurnTolerance) << what << " (ended: " << r.End << ")";
}

/// A solid block on the table, as level templates make them.
SceneObject* AddBlock(Vec3 centre, Vec3 size, float yawDegrees) {
    // The block is not parented to the level, so Fly, which searches only the level for moving
    // blocks, treats it as still. A caller that goes on to another level destroys it itself.
    SceneObject* block = SceneObject::Create("TestBlock");
    block->SetLayer(Layers::NameToLayer("Wall"));
    block->GetTransform().SetPosition(centre);
    block->GetTransform().SetRotation(Quat::AngleAxis(yawDegrees, Vec3::Up()));
    auto& box = block->AddComponent<BoxCollider>();
    box.SetSize(size);
    box.SetMaterial({0.0f, 1.0f, PhysicsCombine::Minimum, PhysicsCombine::Maximum});
    return block;
}

class AimingFlightTest : public PlayTest::AimingFlight {
protected:
    /// Every aim of the sweep across the half plane on the started `level`.
    void Sweep(BallLauncherController& launcher, SceneObject& level, const std::string& name, int* flownSegments) {
        // Both ends count: a step of 2 gives 91 aims, a step of 6 gives 31. The segment total is
        // added to, not reset, so the caller starts it at 0.
        for (int degrees = 0; degrees <= 180; degrees += AimStep) {
            ASSERT_NE(launcher.WaitingBall(), nullptr) << name << " at " << degrees << " degrees";
            const FlightReport r = Fly(launcher, level, static_cast<float>(degrees));
            ExpectOnTheLine(r, name + " at " + std::to_string(degrees) + " degrees");
            *flownSegments += r.Segments;
            NextShot(launcher);
        }
    }
};

struct Layout {
    const char* Name;
    Vec3 Centre, Size;
    float Yaw;
};

const Layout Layouts[] = {
    {"a long face", {0, 0.75f, 1}, {3, 1.5f, 0.5f}, 0},
    {"a pillar", {1, 0.75f, -2.5f}, {0.6f, 1.5f, 0.6f}, 0},
    {"a turned block", {-1.2f, 0.75f, -1}, {1.6f, 1.5f, 0.4f}, 35},
    {"a low block, met on its top edges and corners", {0.6f, 0.35f, 0}, {1.2f, 0.7f, 1.2f}, 20},
};

TEST_F(AimingFlightTest, TheBallFliesTheLineOffBlocksForEveryAim) {
    for (const Layout& l : Layouts) {
        BallLauncherController& launcher = StartLevel(2);  // one rebound shown: two touches
        SceneObject* block = AddBlock(l.Centre, l.Size, l.Yaw);
        rt->Tick(Frame);
        int segments = 0;
        Sweep(launcher, *Pool().LevelInstance(2), l.Name, &segments);
        // Integer arithmetic from left to right: 91 * 3 / 2 is 136, so step 2 asks for more than
        // 136 segments from 91 aims and step 6 for more than 45 from 31, about one and a half per
        // flight.
        EXPECT_GT(segments, 91 * 3 / 2 * 2 / AimStep) << l.Name << ": most flights follow both segments";
        SceneObject::DestroyNow(block);
        Pool().ClearLevelScene(2);
    }
}

TEST_F(AimingFlightTest, TheBallFliesTheLineOffABlocksFaceNearItsEdgesAndRoundThem) {
    // Where the ball's centre line passes the near face's end, along the face: on the face
    // (below 0), at the edge (0) and round it (above 0), out to a graze.
    const float offsets[] = {-0.2f, -0.05f, -0.03f, -0.01f, -0.003f, 0.0f, 0.003f, 0.01f, 0.03f,
                             0.08f, 0.15f, 0.22f, 0.28f, 0.32f, 0.335f};
    for (const Layout& l : Layouts) {
        BallLauncherController& launcher = StartLevel(2);
        SceneObject* block = AddBlock(l.Centre, l.Size, l.Yaw);
        rt->Tick(Frame);
        const Quat turn = Quat::AngleAxis(l.Yaw, Vec3::Up());
        const Vec3 half = l.Size * 0.5f;
        const float margin = std::fmin(0.04f, std::fmin(half.x, std::fmin(half.y, half.z)) * 0.5f);
        const Vec3 origin = launcher.BallObject()->GetTransform().Position();
        int flown = 0;
        for (float side : {-1.0f, 1.0f})
            for (float offset : offsets) {
                // The near face's end, grown by the ball: where the centre meets the edge.
                const Vec3 normal = turn * Vec3::Back(), along = turn * (Vec3::Right() * side);
                const Vec3 edge = l.Centre + turn * Vec3{side * (half.x - margin), 0, -(half.z - margin)};
                // For the long face on side 1, margin is 0.04 and edge lies at x 1.46, z 0.79.
                // Going 0.34 along the normal gives z 0.45, one ball radius in front of the face
                // at 0.75. The largest offset, 0.335, stays just inside that 0.34.
                const Vec3 pass = edge + normal * (Radius + margin) + along * offset;
                const float degrees = std::atan2(pass.z - origin.z, pass.x - origin.x) * Mathf::Rad2Deg;
                ASSERT_NE(launcher.WaitingBall(), nullptr);
                const FlightReport r = Fly(launcher, *Pool().LevelInstance(2), degrees);
                ExpectOnTheLine(r, std::string(l.Name) + ", side " + std::to_string(side) + ", offset " +
                                       std::to_string(offset));
                flown += r.Segments;
                NextShot(launcher);
            }
        EXPECT_GE(flown, 2 * static_cast<int>(std::size(offsets))) << l.Name;
        SceneObject::DestroyNow(block);
        Pool().ClearLevelScene(2);
    }
}

TEST_F(AimingFlightTest, TheBallFliesTheLineThroughThreeReboundsOffTheWalls) {
    BallLauncherController& launcher = StartLevel(6);  // three rebounds shown
    int segments = 0;
    Sweep(launcher, *Pool().LevelInstance(6), "the walls", &segments);
    // More than 273 segments from 91 aims, or more than 91 from 31: about three per flight.
    EXPECT_GT(segments, 91 * 3 * 2 / AimStep) << "flights follow three and four segments";
}

/// Every shipped level, every aim of the sweep.
class ShippedFlight : public AimingFlightTest, public ::testing::WithParamInterface<uint32_t> {
protected:
    std::filesystem::path ResourcesRoot() const override { return PlayTest::ShippedRoot(); }
};

TEST_P(ShippedFlight, TheBallFliesTheLineUntilItMeetsWhatTheLineCannotKnow) {
    const uint32_t id = GetParam();
    BallLauncherController& launcher = StartLevel(id);
    int segments = 0;
    Sweep(launcher, *Pool().LevelInstance(id), "level " + std::to_string(id), &segments);
    // The bound is this low because a hole, a split or a moving block may end a flight early.
    EXPECT_GT(segments, 0);
}

// Range leaves out its end, so levels 1 to 30 run, each as a test of its own.
INSTANTIATE_TEST_SUITE_P(Levels, ShippedFlight, ::testing::Range(1u, 31u));

/// Random blocks, random aims.
class AimingFlightLayouts : public PlayTest::AimingFlight {};

RC_GTEST_FIXTURE_PROP(AimingFlightLayouts, TheBallFliesTheLineOfAnyAimPastAnyBlock, ()) {
    // inRange leaves out its upper bound: x runs from -2.5 to 2.5, sizes from 0.3 to 2.5 and aims
    // from 1 to 179 degrees. Yaw needs no more than 0 to 89, since a quarter turn only swaps width
    // and depth.
    const float x = static_cast<float>(*rc::gen::inRange(-250, 251)) / 100.0f;
    const float z = static_cast<float>(*rc::gen::inRange(-400, 501)) / 100.0f;
    const float width = static_cast<float>(*rc::gen::inRange(30, 251)) / 100.0f;
    const float depth = static_cast<float>(*rc::gen::inRange(30, 251)) / 100.0f;
    const bool low = *rc::gen::arbitrary<bool>();
    const float yaw = static_cast<float>(*rc::gen::inRange(0, 90));
    const float aim = static_cast<float>(*rc::gen::inRange(100, 17901)) / 100.0f;
    BallLauncherController& launcher = StartLevel(2);
    const float height = low ? 0.7f : 1.5f;
    AddBlock({x, height * 0.5f, z}, {width, height, depth}, yaw);
    rt->Tick(Frame);
    const FlightReport r = Fly(launcher, *Pool().LevelInstance(2), aim);
    RC_TAG(r.End);
    RC_ASSERT(r.WorstOffset <= PathTolerance);
    RC_ASSERT(r.WorstTurn <= TurnTolerance);
}

}  // namespace
