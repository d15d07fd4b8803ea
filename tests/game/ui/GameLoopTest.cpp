/*
 * Plays whole rounds of the game, from the enter view through launches to the result or the pause
 * exit, and checks views, game state, stored level and error log on the way. A test starts the
 * scene, enters the level, launches and then steps frames until something has happened. A tap is
 * delivered without a frame of its own, so the view changes it causes are checked after one more
 * tick. The pause test plays the same roll twice and compares the end positions, which works
 * because a restart seeds the random numbers the same way.
 */
#include "tests/game/ui/GameUiFixture.h"

#include "game/core/MsgDispather.h"
#include "game/core/MsgName.h"

#include <fstream>
#include <sstream>

using namespace Engine;
using GameUiTest::Frame;

namespace {

// Adds the steps shared by the tests below. A failed ASSERT in one of these helpers ends the
// helper, not the test that called it.
class GameLoop : public GameUiTest::Game {
protected:
    /// Enter view → play, by its button.
    void Enter() {
        ASSERT_NE(EnterView(), nullptr);
        Tap(EnterView()->EnterButton());
        // The press alone does not finish the change of view; state and views are read after this
        // frame.
        rt->Tick(Frame);
        ASSERT_EQ(State(), GAME_STATE::GAME_STATE_GAMING) << log.Joined();
        ASSERT_EQ(EnterView(), nullptr);
        ASSERT_NE(Launcher(), nullptr);
        // The first ball must already be waiting, so a test can launch straight after Enter.
        ASSERT_NE(Launcher()->WaitingBall(), nullptr);
    }
    /// Frames until the result view is open.
    void WaitForResult() {
        // RunUntil gives the number of frames it ran or -1 when the limit of 3600 is reached, so 0
        // also passes: the view was open already.
        ASSERT_GE(RunUntil([&] { return ResultView() != nullptr; }, 60 * 60), 0) << log.Joined();
    }
    /// The file once its queued save has landed.
    std::string SettingsFile() {
        // The save is queued, so the file is read after the flush; otherwise it could still hold
        // the earlier content. A file that cannot be opened gives an empty string.
        Engine::StoredSettings::Instance().Flush();
        std::ifstream in(Engine::StoredSettings::Instance().FilePath());
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

}  // namespace

TEST_F(GameLoop, CompletingLevelOneShowsStarsStoresLevelTwoAndNextLeadsToIt) {
    Start();
    EXPECT_EQ(StoredStage(), 1) << "first start stores level 1";
    EXPECT_EQ(TextOf(EnterView()->Owner(), "Panel/LevelCard/StageNum"), "1");
    EXPECT_EQ(TextOf(MainView().Owner(), "TopBar/Stage"), "Level: 1");
    Enter();

    Launch({0, 0, 6});
    // Completion is waited for apart from the result view, because the view opens some time after
    // the last hole is filled.
    ASSERT_GE(RunUntil([] { return GameDataMgr::Instance().IsComplete; }, 600), 0) << log.Joined();
    WaitForResult();
    UI::GameResultView* result = ResultView();
    EXPECT_EQ(State(), GAME_STATE::GAME_STATE_RESULT);
    EXPECT_EQ(TextOf(result->Owner(), "Card/Content"), "Congratulation");
    EXPECT_EQ(TextOf(result->Owner(), "Card/ConfirmBtn/Caption"), "NEXT");
    EXPECT_EQ(StoredStage(), 2) << "stored before any press";
    // The search includes the space after the colon, so it depends on how the settings file is
    // laid out.
    EXPECT_NE(SettingsFile().find("\"StageID\": 2"), std::string::npos) << "and saved: " << SettingsFile();

    // Two launches were never prepared; thresholds 2|1 give three stars, one after another.
    EXPECT_EQ(result->StarCount(), 3);
    // Counts the stars now visible; StarCount is the number earned and is already 3 while none is
    // shown.
    auto shown = [&] {
        int n = 0;
        for (const auto& s : result->Stars()) n += s->Enabled();
        return n;
    };
    EXPECT_EQ(shown(), 0);
    // 25 frames must cover one interval of 0.35 s but not two, so exactly one star is out.
    rt->RunFrames(25, Frame);
    EXPECT_EQ(shown(), 1) << "one star every 0.35 s";
    // After 100 frames in all, three intervals (1.05 s) have passed and the last star has grown to
    // its full scale of 1.
    rt->RunFrames(75, Frame);
    EXPECT_EQ(shown(), 3);
    EXPECT_FLOAT_EQ(result->Stars()[2]->GetTransform().LocalScale().x, 1.0f);

    Tap(result->ConfirmButton());
    rt->Tick(Frame);
    EXPECT_EQ(ResultView(), nullptr);
    ASSERT_NE(EnterView(), nullptr);
    EXPECT_EQ(State(), GAME_STATE::GAME_STATE_ENTRANCE);
    EXPECT_EQ(TextOf(EnterView()->Owner(), "Panel/LevelCard/StageNum"), "2");
    EXPECT_EQ(TextOf(MainView().Owner(), "TopBar/Stage"), "Level: 2");
    EXPECT_EQ(SceneObjectsPool::Instance()->LevelInstance(1), nullptr) << "level 1 is gone";
    EXPECT_NE(SceneObjectsPool::Instance()->LevelInstance(2), nullptr);
    // Entering again shows that level 2 can be played, not just that its number is displayed.
    Enter();
    EXPECT_EQ(log.Count(LogLevel::Error), 0u) << log.Joined();
}

TEST_F(GameLoop, FailingALevelShowsFailureAndRetryReplaysTheSameLevel) {
    Start();
    Enter();
    // Three launches straight into the side wall, far from the only hole.
    for (int i = 0; i < 3; ++i) {
        // On the first pass the ball is there since Enter and no frame runs; later passes wait for
        // the next ball. Launcher is tested first because it is null when the current level has no
        // instance.
        ASSERT_GE(RunUntil([&] { return Launcher() && Launcher()->WaitingBall(); }, 60 * 30), 0) << log.Joined();
        Launch({-4, 0, -7});
    }
    WaitForResult();
    UI::GameResultView* result = ResultView();
    EXPECT_FALSE(result->IsComplete());
    EXPECT_EQ(TextOf(result->Owner(), "Card/Content"), "Failure");
    EXPECT_EQ(TextOf(result->Owner(), "Card/ConfirmBtn/Caption"), "RETRY");
    EXPECT_EQ(StoredStage(), 1) << "a failure stores nothing";
    // Longer than the 100 frames in which a win shows all three stars, so a star that is still off
    // is not merely late.
    rt->RunFrames(120, Frame);
    for (const auto& s : result->Stars()) EXPECT_FALSE(s->Enabled());

    Tap(result->ConfirmButton());
    rt->Tick(Frame);
    ASSERT_NE(EnterView(), nullptr);
    EXPECT_EQ(TextOf(EnterView()->Owner(), "Panel/LevelCard/StageNum"), "1");
    EXPECT_EQ(GameDataMgr::Instance().CurrentLevelId(), 1u);
    Enter();
    // Level 1 grants three launches and one is already prepared as the waiting ball: 3 - 1 = 2.
    EXPECT_EQ(Launcher()->LauncherCnt(), 2) << "a full level again";
    EXPECT_EQ(log.Count(LogLevel::Error), 0u) << log.Joined();
}

// Rolls one ball for a set number of frames, with or without a pause on the way, so that both end
// positions can be compared.
class PauseLoop : public GameLoop {
public:
    // Without a value in pauseAfter the roll is uninterrupted. With frames 40 and pauseAfter 15,
    // frames 0 to 14 run, the pause comes, and the other 25 follow; the 90 paused frames are not
    // counted.
    Vec3 Roll(int frames, std::optional<int> pauseAfter) {
        Start();
        Enter();
        Launch({2, 0, 6});
        rt->Tick(Frame);
        Ref<LauncherObject> ball;
        // Inactive balls are passed over; if several were active, the last one found would be
        // followed.
        for (auto* b : SceneObjectsPool::Instance()->SceneObjParent()->Owner().GetComponentsInChildren<LauncherObject>())
            if (b->Owner().ActiveInHierarchy()) ball = b;
        EXPECT_TRUE(ball);
        // ASSERT macros need a void function, so a missing ball is reported by EXPECT and left by
        // hand.
        if (!ball) return {};
        for (int i = 0; i < frames; ++i) {
            if (pauseAfter && i == *pauseAfter) {
                Tap(MainView().PauseButton());
                EXPECT_NE(PauseView(), nullptr);
                EXPECT_EQ(rt->GetTime().TimeScale(), 0.0f);
                const Vec3 at = ball->GetTransform().Position();
                rt->RunFrames(90, Frame);
                EXPECT_EQ(ball->GetTransform().Position(), at) << "nothing moves while paused";
                Tap(PauseView()->CancelButton());
                // The time scale is back as soon as Cancel is pressed, before any frame runs.
                EXPECT_EQ(rt->GetTime().TimeScale(), 1.0f);
                EXPECT_EQ(State(), GAME_STATE::GAME_STATE_GAMING);
            }
            rt->Tick(Frame);
        }
        EXPECT_TRUE(ball);
        return ball ? ball->GetTransform().Position() : Vec3{};
    }
};

TEST_F(PauseLoop, PausingMidRollResumesExactlyWhereItStopped) {
    const Vec3 unpaused = Roll(40, std::nullopt);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u) << log.Joined();
    // Restart keeps the stored settings, so they are cleared to let the second run begin at the
    // same level as the first.
    Engine::StoredSettings::Instance().DeleteAll();
    Restart();
    const Vec3 paused = Roll(40, 15);
    // Compared exactly, without a tolerance: a pause that cost or added even a little motion would
    // show here.
    EXPECT_EQ(paused, unpaused);
    EXPECT_EQ(PauseView(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u) << log.Joined();
}

TEST_F(GameLoop, ExitFromThePauseViewClearsTheLevelAndKeepsTheProgress) {
    // Stored before Start, which takes the level to offer from the settings.
    Engine::StoredSettings::Instance().SetInt(ConstData::StageID, 2);
    Start();
    EXPECT_EQ(GameDataMgr::Instance().CurrentLevelId(), 2u);
    Enter();
    Launch({0, 0, 6});
    rt->RunFrames(5, Frame);
    int exits = 0;
    MsgDispather::Instance().RegistMsg(MsgName::GameExit, [&](const std::any&) { ++exits; });

    Tap(MainView().PauseButton());
    Tap(MainView().PauseButton());  // covered by the pause view: no second one
    ASSERT_NE(PauseView(), nullptr);
    Tap(PauseView()->ExitButton());
    // The exit message arrives during the press itself; the views are checked one frame later.
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(rt->GetTime().TimeScale(), 1.0f);
    rt->Tick(Frame);
    EXPECT_EQ(PauseView(), nullptr);
    ASSERT_NE(EnterView(), nullptr);
    EXPECT_EQ(State(), GAME_STATE::GAME_STATE_ENTRANCE);
    EXPECT_EQ(StoredStage(), 2);
    EXPECT_EQ(TextOf(EnterView()->Owner(), "Panel/LevelCard/StageNum"), "2");
    EXPECT_TRUE(SceneObjectsPool::Instance()->SceneObjParent()->Owner().GetComponentsInChildren<LauncherObject>().size() <= 1u)
        << "the launched ball is gone; only the new level's waiting ball may remain";
    Enter();
    EXPECT_EQ(Launcher()->LauncherCnt(), 3) << "level 2 afresh (4 launches, one prepared)";
    EXPECT_EQ(log.Count(LogLevel::Error), 0u) << log.Joined();
}

TEST_F(GameLoop, ExitAfterTheLastHoleKeepsTheWin) {
    Start();
    Enter();
    Launch({0, 0, 6});
    ASSERT_GE(RunUntil([] { return GameDataMgr::Instance().IsComplete; }, 600), 0) << log.Joined();
    // Guards the premise of the test: the level is won, but its result view has not opened yet.
    ASSERT_EQ(ResultView(), nullptr) << "inside the two seconds before the result";
    Tap(MainView().PauseButton());
    ASSERT_NE(PauseView(), nullptr);
    Tap(PauseView()->ExitButton());
    rt->Tick(Frame);
    EXPECT_EQ(StoredStage(), 2) << "the win is stored";
    ASSERT_NE(EnterView(), nullptr);
    EXPECT_EQ(TextOf(EnterView()->Owner(), "Panel/LevelCard/StageNum"), "2");
    // Gives a result still pending from the level that was left time to open, which must not
    // happen.
    rt->RunFrames(3 * 60, Frame);
    EXPECT_EQ(ResultView(), nullptr) << "the left level leads nowhere";
    EXPECT_EQ(State(), GAME_STATE::GAME_STATE_ENTRANCE);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u) << log.Joined();
}

TEST_F(GameLoop, RetryOffersTheFailedLevelNotTheStoredOneAndAnnouncesGameOver) {
    Start();
    Enter();
    // Changed after entering, so level 1 is being played while 3 is stored; a retry that read the
    // settings would offer 3.
    Engine::StoredSettings::Instance().SetInt(ConstData::StageID, 3);  // the stored level differs
    for (int i = 0; i < 3; ++i) {
        ASSERT_GE(RunUntil([&] { return Launcher() && Launcher()->WaitingBall(); }, 60 * 30), 0) << log.Joined();
        Launch({-4, 0, -7});
    }
    WaitForResult();
    // Registered once the result is open, so the count covers what the confirm press sends and
    // nothing from before.
    int overs = 0;
    MsgDispather::Instance().RegistMsg(MsgName::GameOver, [&](const std::any&) { ++overs; });
    Tap(ResultView()->ConfirmButton());
    rt->Tick(Frame);
    EXPECT_EQ(overs, 1);
    ASSERT_NE(EnterView(), nullptr);
    EXPECT_EQ(TextOf(EnterView()->Owner(), "Panel/LevelCard/StageNum"), "1");
    EXPECT_EQ(GameDataMgr::Instance().CurrentLevelId(), 1u);
}
