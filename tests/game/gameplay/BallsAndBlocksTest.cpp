/*
 * Plays small levels through the real game loop to check how balls split, how blocks move, how a
 * ball leaves a hole and how the registry of balls keeps count. Most tests start a level, launch
 * toward a table point, run a number of frames and read the live balls; some call a ball or hole
 * directly to reach a state without playing up to it. The last test plays one script twice and
 * expects equal results.
 */
#include "game/gameplay/GroundBlockHoleItem.h"
#include "game/gameplay/SplitBlockItem.h"
#include "tests/game/gameplay/PlayFixture.h"

#include <cmath>
#include <map>

using namespace Engine;
using PlayTest::Frame;

namespace {

class BallsAndBlocks : public PlayTest::Play {
protected:
    // Splitter and Block dereference their lookups unchecked, so level 3 or level 4 has to be
    // loaded before the call.
    SplitBlockItem& Splitter() {
        return *Pool().LevelInstance(3)->GetComponentInChildren<SplitBlockItem>();
    }
    Transform& Block(std::string_view name) { return *Pool().LevelInstance(4)->GetTransform().Find(name); }
};

}  // namespace

TEST_F(BallsAndBlocks, ASplitBlockTurnsOneBallIntoItsMultiple) {
    StartLevel(3);
    Launch({0, 0, 5});
    // RunUntil's result is compared with 0 because a negative value stands for a condition not met
    // within the frame limit.
    ASSERT_GE(RunUntil([&] { return LiveBalls().size() > 1; }, 120), 0) << log.Joined();
    rt->Tick(Frame);
    const auto balls = LiveBalls();
    ASSERT_EQ(balls.size(), 3u);
    EXPECT_EQ(Balls().MovingCount(), 3u);
    const uint32_t block = Splitter().Uid;
    const Vec3 v0 = balls[0]->Body()->Velocity();
    for (LauncherObject* b : balls) {
        EXPECT_TRUE(b->CanNotSplit(block)) << "copies carry the block, so it never splits them again";
        EXPECT_NEAR(b->Body()->Velocity().z, v0.z, 1e-3f) << "one motion for all";
        EXPECT_FALSE(b->SpeedDownRunning());
        EXPECT_EQ(b->HoleItem(), nullptr);
        EXPECT_FALSE(b->NeedCheckPot());
        EXPECT_EQ(b->Body()->Mass(), 2.0f);
    }
    rt->RunFrames(60, Frame);
    EXPECT_EQ(LiveBalls().size(), 3u) << "passing back through the block splits nobody";
}

TEST_F(BallsAndBlocks, TheSplitLimitCapsTheBallsInPlay) {
    // The limit counts the launched ball too: the same shot that makes three balls in the test
    // above stops at two, or does not split at all.
    for (const auto& [limit, expected] : {std::pair{2, 2u}, std::pair{1, 1u}}) {
        StartLevel(3);
        Balls().SetSplitLimitNum(limit);
        Launch({0, 0, 5});
        rt->RunFrames(60, Frame);
        EXPECT_EQ(LiveBalls().size(), expected) << "limit " << limit;
        // Balls and level are both cleared, and a frame run, before the next limit starts level 3
        // again.
        Balls().ClearAll();
        Pool().ClearLevelScene(3);
        rt->Tick(Frame);
    }
}

TEST_F(BallsAndBlocks, EachMovementPatternShuttlesAsDesigned) {
    StartLevel(4);
    std::map<std::string, std::vector<Vec3>> track;
    const char* names[] = {"Down", "Right", "Left", "RightLeft", "RotatedRight", "Still"};
    for (int i = 0; i <= 120; ++i) {
        // Positions are read before the tick, so the first sample is the block's starting place.
        for (const char* n : names) track[n].push_back(Block(n).Position());
        rt->Tick(Frame);
    }
    // The points where each block turns back, along the axis it moves on.
    auto turns = [&](const char* n, int axis) {
        std::vector<float> out;
        const auto& t = track[n];
        float lastDelta = 0;
        for (std::size_t i = 1; i < t.size(); ++i) {
            const float delta = t[i][axis] - t[i - 1][axis];
            // Still frames are skipped and lastDelta kept, so a pause does not hide a turn. Down
            // sinks to -0.495, waits, then rises: the last change was negative, the next is
            // positive, and -0.495 is recorded. The starting point itself is not recorded until
            // the block turns there.
            if (delta == 0) continue;
            if (lastDelta != 0 && (delta > 0) != (lastDelta > 0)) out.push_back(t[i - 1][axis]);
            lastDelta = delta;
        }
        return out;
    };
    auto near = [](std::vector<float> got, std::vector<float> want) {
        // Only the first turns are compared; later ones in the 120 frames may follow, but too few
        // is a failure.
        if (got.size() < want.size()) return false;
        for (std::size_t i = 0; i < want.size(); ++i)
            if (std::fabs(got[i] - want[i]) > 1e-3f) return false;
        return true;
    };
    using V = std::vector<float>;
    // Down sinks to -0.495, waits, and rises to its own height again.
    EXPECT_TRUE(near(turns("Down", 1), V{-0.495f, 0.75f})) << ::testing::PrintToString(turns("Down", 1));
    // Right and Left shuttle one unit out along their right axis and back.
    EXPECT_TRUE(near(turns("Right", 0), V{-2, -3, -2})) << ::testing::PrintToString(turns("Right", 0));
    EXPECT_TRUE(near(turns("Left", 0), V{2, 3, 2})) << ::testing::PrintToString(turns("Left", 0));
    // Right_Left goes half way right first, then swings across.
    EXPECT_TRUE(near(turns("RightLeft", 0), V{1, -1, 1})) << ::testing::PrintToString(turns("RightLeft", 0));
    // Turned by 90 degrees, its right axis is world -z: it moves along it and keeps going.
    EXPECT_TRUE(near(turns("RotatedRight", 2), V{-3, -2, -3})) << ::testing::PrintToString(turns("RotatedRight", 2));
    for (const Vec3& p : track["RotatedRight"]) EXPECT_EQ(p.x, 3.0f);
    for (const Vec3& p : track["Still"]) EXPECT_EQ(p, Vec3(-3, 0.75f, -2));
}

TEST_F(BallsAndBlocks, BlocksStandStillOutsidePlay) {
    // The level is generated directly instead of through StartLevel, so blocks exist while play
    // has not begun.
    GameDataMgr::Instance().InitStageInfo(4);
    ASSERT_NE(Pool().GenerateLevel(4), nullptr);
    rt->RunFrames(40, Frame);
    EXPECT_EQ(Block("Right").Position(), Vec3(-3, 0.75f, 3));
}

TEST_F(BallsAndBlocks, ABallThatEscapesAHoleGetsItsSlowDownBack) {
    StartLevel(10);
    Launch({1, 0, 4});
    rt->Tick(Frame);
    Ref<LauncherObject> ball = LiveBalls().at(0);
    // The reference is tested before use because the ball may be gone by the time the condition is
    // checked.
    ASSERT_GE(RunUntil([&] { return ball && ball->SpeedDownRunning(); }, 400), 0);
    GroundBlockHoleItem* hole = LevelInfoAnalysis::Instance().HoleGround(0)->GetComponent<GroundBlockHoleItem>();
    // Hole and ball are linked by hand, each pointing at the other as in a capture. The uid is
    // non-zero here, so the 0 expected below shows that the escape released the hole.
    hole->m_LauncherObjectUid = ball->Uid;
    ball->SetStartPotProcessFlag(hole);  // far out of reach: it escapes at once
    rt->Tick(Frame);
    ASSERT_TRUE(ball);
    EXPECT_EQ(ball->HoleItem(), nullptr);
    EXPECT_EQ(hole->m_LauncherObjectUid, 0u) << "the hole takes a ball again";
    EXPECT_TRUE(ball->SpeedDownRunning()) << "braking again";
    EXPECT_EQ(ball->Body()->Mass(), 2.0f);
    EXPECT_FALSE(ball->Body()->UseGravity());
    EXPECT_EQ(ball->Owner().Layer(), Layers::NameToLayer("Launcher"));
    EXPECT_GE(RunUntil([&] { return !Balls().HasMovingObject(); }, 200), 0) << "the turn ends";
}

TEST_F(BallsAndBlocks, TheRegistryForgetsBallsDestroyedElsewhere) {
    BallLauncherController& launcher = StartLevel(2);
    LauncherObject* waiting = launcher.WaitingBall();
    // The uid is copied now because the ball is destroyed below and must not be read afterwards.
    const uint32_t uid = waiting->Uid;
    ASSERT_TRUE(Balls().IsMoving(uid));
    // Removing an unknown uid has to leave the waiting ball registered; it counts as moving even
    // before its launch.
    Balls().RemoveMovingLauncherObject(999);
    EXPECT_EQ(Balls().MovingCount(), 1u);
    SceneObject::DestroyNow(&waiting->Owner());
    EXPECT_FALSE(Balls().HasMovingObject());
    EXPECT_FALSE(Balls().IsMoving(uid));
    Balls().ClearAll();
    EXPECT_EQ(Balls().StoppedCount(), 0u);
}

TEST_F(BallsAndBlocks, RandomPositionFansOutAndStaysOnTheTable) {
    StartLevel(2);
    Launch({0, 0, 5});
    rt->Tick(Frame);
    LauncherObject* ball = LiveBalls().at(0);
    const Vec3 start{4.0f, 0.8f, 0.0f};
    ball->GetTransform().SetLocalPosition(start);
    ball->RandomPosition(1, -30.0f);  // 30 x 1 - 30 = 0 degrees: straight along +x, clamped
    EXPECT_EQ(ball->GetTransform().LocalPosition(), Vec3(4.15f, 0.8f, 0.0f));
    ball->GetTransform().SetLocalPosition({0, 0.8f, 0});
    // 30 x 0 + 90 = 90 degrees, straight along +z, which shows the full step of 1.2. Along +x the
    // same step would have reached 5.2 from 4.0, so 4.15 above is the clamp.
    ball->RandomPosition(0, 90.0f);
    EXPECT_NEAR(ball->GetTransform().LocalPosition().z, 1.2f, 1e-5f);
    EXPECT_NEAR(ball->GetTransform().LocalPosition().x, 0.0f, 1e-5f);
}

namespace {

struct Outcome {
    std::vector<Vec3> Positions;
    bool Complete = false;
    int32_t Launches = 0;
    // The defaulted comparison is exact and follows list order, so a tiny drift or balls listed in
    // another order makes two outcomes differ.
    bool operator==(const Outcome&) const = default;
};

}  // namespace

class Determinism : public PlayTest::Play {
protected:
    Outcome PlayScript() {
        BallLauncherController& launcher = StartLevel(3);
        Launch({1.5f, 0, 0}, 3);
        rt->RunFrames(60, Frame);
        Send(MsgName::MouseDrag, ScreenOf({-2, 0, -3}));
        rt->RunFrames(60, Frame);
        Outcome o;
        for (LauncherObject* b : LiveBalls()) o.Positions.push_back(b->GetTransform().Position());
        o.Complete = GameDataMgr::Instance().IsComplete;
        o.Launches = launcher.LauncherCnt();
        return o;
    }
};

TEST_F(Determinism, TheSamePointerScriptGivesTheSameEnd) {
    const Outcome first = PlayScript();
    // With a single ball the comparison would say nothing about splitting.
    ASSERT_GE(first.Positions.size(), 2u) << "the script splits";
    // The fixture is torn down before the singletons it uses, then set up again, so the second run
    // does not inherit their state. The extra SetUp is matched by the TearDown GoogleTest runs at
    // the end. The first outcome holds plain values and survives the reset.
    TearDown();
    SingletonRegistry::DestroyAllForTests();
    SetUp();
    const Outcome second = PlayScript();
    EXPECT_EQ(first, second);
}
