/*
 * Plays whole turns without a window, from the press to the result. A test builds a fixture level
 * with StartLevel, sends pointer messages through Launch or Send, then steps the runtime by hand,
 * so balls roll and timers run only inside those steps. Outcomes are read from the launcher, the
 * ball controller and GameDataMgr, and from the ResultInfo that the fixture keeps when the result
 * view is opened. A frame is a sixtieth of a second, so the two second wait before a result is 120
 * frames.
 */
#include "engine/render/MeshRenderer.h"
#include "game/gameplay/GroundBlockHoleItem.h"
#include "tests/game/gameplay/PlayFixture.h"

#include <cmath>

using namespace Engine;
using PlayTest::Frame;

namespace {

class Scenario : public PlayTest::Play {
protected:
    GAME_STATE State() const { return GameMain::Instance().CurrentState(); }
};

}  // namespace

TEST_F(Scenario, AStraightLaunchPotsTheBallAndCompletesTheLevel) {
    BallLauncherController& launcher = StartLevel(1);
    ASSERT_NE(launcher.WaitingBall(), nullptr);
    EXPECT_EQ(launcher.LauncherCnt(), 1);
    // Tiles are numbered row by row, nine to a row, so 4 + 9 * 2 = 22 is column 4 of row 2. With
    // tile 0 at (-4, 0, 8) that is (0, 0, 6), the point the launch below aims at.
    GroundBlockHoleItem* hole = LevelInfoAnalysis::Instance().HoleGround(4 + 9 * 2)->GetComponent<GroundBlockHoleItem>();
    auto holeLook = [&] {
        return hole->Owner().GetTransform().Find("Hole")->Owner().GetComponent<MeshRenderer>()->SharedMaterial();
    };
    const auto emptyLook = holeLook();

    Launch({0, 0, 6});
    // RunUntil gives -1 when the limit passes, so 0 or more means the ball was potted within 300
    // frames, or 5 s.
    ASSERT_GE(RunUntil([] { return GameDataMgr::Instance().IsComplete; }, 300), 0) << log.Joined();
    EXPECT_TRUE(hole->IsFilled());
    EXPECT_NE(hole->m_LauncherObjectUid, 0u);
    EXPECT_NE(holeLook(), emptyLook);
    EXPECT_EQ(holeLook()->GetColor(), Color(0.949019611f, 0.760784328f, 0.188235298f));
    ASSERT_EQ(HapticsLog().Calls().size(), 1u);
    EXPECT_EQ(HapticsLog().Calls()[0].Kind, RecordingHaptics::CallKind::Play);
    EXPECT_EQ(HapticsLog().Calls()[0].Type, HapticType::Selection);

    rt->Tick(Frame);
    EXPECT_TRUE(launcher.ResultPending());
    // With the tick above this makes 101 frames, short of the 120; the next 25 make 126, just past
    // them.
    rt->RunFrames(100, Frame);
    EXPECT_EQ(State(), GAME_STATE::GAME_STATE_GAMING) << "the result waits 2 s";
    rt->RunFrames(25, Frame);
    EXPECT_EQ(State(), GAME_STATE::GAME_STATE_RESULT);
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->IsComplete);
    EXPECT_EQ(result->LauncherCnt, 1);
    rt->Tick(Frame);
    EXPECT_TRUE(LiveBalls().empty()) << "the level's balls are cleared at the result";
}

TEST_F(Scenario, LaunchesUsedUpWithNothingMovingFailTheLevelTwoSecondsLater) {
    BallLauncherController& launcher = StartLevel(2);
    Launch({0, 0, 5});
    EXPECT_EQ(launcher.LauncherCnt(), 0);
    const int frames = RunUntil([&] { return !Balls().HasMovingObject(); }, 900);
    ASSERT_GE(frames, 0) << "a turn always ends";
    rt->Tick(Frame);
    EXPECT_TRUE(launcher.ResultPending());
    rt->RunFrames(110, Frame);
    EXPECT_EQ(State(), GAME_STATE::GAME_STATE_GAMING);
    rt->RunFrames(15, Frame);
    EXPECT_EQ(State(), GAME_STATE::GAME_STATE_RESULT);
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->IsComplete);
    EXPECT_EQ(result->LauncherCnt, 0);
}

TEST_F(Scenario, ALevelWithoutLaunchesFailsAtOnce) {
    BallLauncherController& launcher = StartLevel(8);
    EXPECT_EQ(launcher.WaitingBall(), nullptr);
    // Pending already after the two frames StartLevel runs, since there is no ball whose rest has
    // to be awaited.
    EXPECT_TRUE(launcher.ResultPending());
    rt->RunFrames(125, Frame);
    EXPECT_EQ(State(), GAME_STATE::GAME_STATE_RESULT);
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->IsComplete);
}

TEST_F(Scenario, ABallThatComesToRestIsRemovedAtTheEndOfItsFrame) {
    StartLevel(2);
    Launch({1, 0, 4});
    rt->Tick(Frame);
    ASSERT_EQ(LiveBalls().size(), 1u);
    // A Ref turns empty once its object is destroyed, so it can be polled where a plain pointer
    // would dangle.
    Ref<LauncherObject> ball = LiveBalls()[0];
    const std::size_t puffs = Pool().ParkedEffectCount(EffectType::BallDisappear);
    const int frames = RunUntil([&] { return !ball; }, 900);
    ASSERT_GE(frames, 0) << log.Joined();
    EXPECT_FALSE(Balls().HasMovingObject());
    EXPECT_EQ(Balls().StoppedCount(), 1u);
    EXPECT_EQ(Pool().ParkedEffectCount(EffectType::BallDisappear), puffs - 1) << "the disappear effect plays";
}

TEST_F(Scenario, ABallIsNeverRemovedInItsLaunchFrameOrTheNext) {
    BallLauncherController& launcher = StartLevel(2);
    Ref<LauncherObject> ball = launcher.WaitingBall();
    Launch({0, 0, 5});
    ASSERT_TRUE(ball);
    // The hold frames run before the release and none after it, so this still looks at the launch
    // frame.
    EXPECT_FALSE(ball->NeedCheckDestroy());
    rt->Tick(Frame);
    ball->SetVelocity(Vec3::Zero());
    EXPECT_TRUE(ball->NeedCheckDestroy()) << "set at the end of the frame after the launch";
    EXPECT_TRUE(ball);
    rt->Tick(Frame);
    EXPECT_FALSE(ball) << "still: removed";
}

TEST_F(Scenario, APressOnTheBallIsIgnoredAndNeverLaunchesNaN) {
    BallLauncherController& launcher = StartLevel(2);
    const Vec3 before = launcher.AimDirection();
    // The direction from the ball to itself has length zero and cannot be normalised, so the press
    // has to leave the last aim as it was.
    const Vec2 onBall = ScreenOf(launcher.BallObject()->GetTransform().Position());
    Send(MsgName::MouseDown, onBall);
    EXPECT_FALSE(launcher.NeedAimingLine());
    Send(MsgName::MouseUp, onBall);
    EXPECT_EQ(launcher.AimDirection(), before);
    rt->RunFrames(3, Frame);
    ASSERT_EQ(LiveBalls().size(), 1u);
    const Vec3 v = LiveBalls()[0]->Body()->Velocity();
    EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.z));
    EXPECT_GT(v.z, 1.0f) << "launched along the last aim (straight ahead)";
}

TEST_F(Scenario, AReleaseWhileCompleteClearsThePathAndLaunchesNothing) {
    BallLauncherController& launcher = StartLevel(2);
    int cleared = 0;
    GameDataMgr::Instance().UpdateAiningLineEvt.Add([&](const std::vector<Vec3>& pts) { cleared += pts.empty(); });
    Send(MsgName::MouseDown, ScreenOf({0, 0, 5}));
    // Set between press and release, so that aiming has already begun when the level completes.
    GameDataMgr::Instance().IsComplete = true;
    Send(MsgName::MouseUp, ScreenOf({0, 0, 5}));
    EXPECT_EQ(cleared, 1);
    EXPECT_FALSE(launcher.NeedAimingLine());
    EXPECT_FALSE(launcher.WaitingBall()->Owner().ActiveSelf());
}
