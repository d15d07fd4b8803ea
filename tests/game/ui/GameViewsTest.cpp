/*
 * Runs the game's screens on the shipped resources and checks what a player would see: aiming
 * dots, launch arrows, stars, the pause, result and enter views, and the split labels. After
 * starting the game, the tests drive it by taps, typed text, view calls or messages on
 * MsgDispather, step it in fixed frames and read the views back. The game data sits in singletons,
 * so the order of the steps inside a test matters. A second fixture edits a copy of the resources
 * to cover play without a level choice.
 */
#include "engine/animation/Tweens.h"
#include "engine/ui/Gui.h"
#include "game/core/MsgDispather.h"
#include "game/core/MsgName.h"
#include "game/core/ResultInfo.h"
#include "game/ui/UIArrowCntObjectCtrl.h"
#include "game/ui/UISplitTipsView.h"
#include "game/gameplay/SplitBlockInfo.h"
#include "tests/game/ui/GameUiFixture.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <set>

using namespace Engine;
using GameUiTest::Frame;

namespace {

class Views : public GameUiTest::Game {
protected:
    /// Distances of the shown dots from the screen point `from`, in placing order.
    std::vector<float> DotDistances(Vec2 from) {
        std::vector<float> out;
        // The dots are placed relative to the centre of the 720 x 1320 screen, so the screen point
        // (100, 200) becomes the local origin (-260, -460).
        const Vec3 origin{from.x - 360.0f, from.y - 660.0f, 0};
        // Rounded to whole units so that lists of floats can be compared exactly.
        for (const auto& dot : MainView().ShownDots()) out.push_back(std::round((dot->GetTransform().LocalPosition() - origin).Length()));
        return out;
    }
    // Looks the object up by name on every call and dereferences it unchecked, so the scene must
    // be loaded first.
    UI::UIArrowCntObjectCtrl& Arrows() {
        return *rt->ActiveScene().Find("ArrowCnt")->GetComponent<UI::UIArrowCntObjectCtrl>();
    }
};

}  // namespace

TEST_F(Views, AimingDotsFollowTheSpacingAndEndOnEachSegmentsEnd) {
    Start();
    UI::GameMainView& view = MainView();
    EXPECT_EQ(view.FreeDotCount(), 20u) << "made in advance";
    struct Case {
        std::vector<Vec3> points;
        std::vector<float> distances;
    };
    // At a spacing of 45, a segment of 100 gets dots at 45 and 90 and one on its end at 100. A
    // segment of 90 gets its last spaced dot and its end dot on the same spot, hence 90 twice.
    // Fewer than two points make no segment and so no dots.
    const Case cases[] = {
        {{{100, 200, 5}, {200, 200, 5}}, {45, 90, 100}},
        {{{100, 200, 5}, {100, 290, 5}}, {45, 90, 90}},
        {{{100, 200, 5}}, {}},
        {{}, {}},
    };
    // The cases share one view, so each update has to replace the dots of the one before. The
    // empty path comes last, which leaves no dot shown for the pool count below.
    for (const Case& c : cases) {
        GameDataMgr::Instance().UpdateAiningLineEvt(c.points);
        EXPECT_EQ(DotDistances({100, 200}), c.distances);
        for (const auto& dot : view.ShownDots()) EXPECT_TRUE(dot->ActiveSelf());
    }
    EXPECT_EQ(view.FreeDotCount(), 20u) << "an empty path parks every dot";

    // Three long segments need more dots than were made; they are kept afterwards.
    GameDataMgr::Instance().UpdateAiningLineEvt({{0, 0, 0}, {700, 0, 0}, {700, 1300, 0}, {0, 1300, 0}});
    const std::size_t shown = view.ShownDots().size();
    // 700 / 45 leaves room for 15 spaced dots plus the end dot, 1300 / 45 for 28 plus the end dot,
    // which makes 61 in all against a pool of 20.
    EXPECT_EQ(shown, 16u + 29u + 16u);
    GameDataMgr::Instance().UpdateAiningLineEvt({});
    EXPECT_EQ(view.FreeDotCount(), shown);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u) << log.Joined();
}

TEST_F(Views, ADotSpacingOfZeroOrLessIsRefused) {
    Start();
    UI::GameMainView& view = MainView();
    // NaN compares false with every number, so a check for zero or less would not catch it by
    // itself.
    for (float bad : {0.0f, -5.0f, std::nanf("")}) {
        // Cleared each round, or the message for an earlier value would satisfy the check for this
        // one.
        log.Clear();
        EXPECT_FALSE(view.SetAimingLineInterval(bad));
        EXPECT_EQ(view.AimingLineInterval(), 45.0f);
        EXPECT_TRUE(log.Contains("spacing", LogLevel::Error));
    }
    EXPECT_TRUE(view.SetAimingLineInterval(30.0f));
    GameDataMgr::Instance().UpdateAiningLineEvt({{100, 200, 0}, {190, 200, 0}});
    // The new spacing applies to the next path: a length of 90 gives 30, 60 and 90, and the end
    // dot repeats 90.
    EXPECT_EQ(DotDistances({100, 200}), (std::vector<float>{30, 60, 90, 90}));
}

TEST_F(Views, TheLaunchIndicatorPopsArrowsFromTheEndAndKillsOnlyItsOwnTweens) {
    Start();
    UI::UIArrowCntObjectCtrl& arrows = Arrows();
    EXPECT_EQ(arrows.MaxCnt(), 3) << "level 1 has three launches: ResetArrowCnt from the launcher";
    // A null entry counts as hidden, because the && chain stops before it is dereferenced.
    auto active = [&] {
        int n = 0;
        for (const auto& a : arrows.Arrows()) n += a && a->Enabled() && a->Owner().ActiveSelf();
        return n;
    };
    EXPECT_EQ(active(), 3);
    const int before = Tweens::ActiveCount();
    MsgDispather::Instance().Dispatcher(MsgName::UpdateArrowCnt, std::any(int32_t{3}));
    EXPECT_EQ(Tweens::ActiveCount(), before) << "the full count animates nothing";

    // Something else of the game is moving all the while.
    SceneObject* block = SceneObject::Create("MovingBlock");
    Tweens::MoveLocal(block->GetTransform(), {10, 0, 0}, 100.0f);
    // Taken after the block's tween has begun and so includes it; the counts further down are
    // compared with this value, not with the earlier one.
    const int others = Tweens::ActiveCount();

    arrows.Hide(2);
    arrows.Hide(1);
    rt->RunFrames(6, Frame);  // 0.1 s, half the pop: a linear pop is half way
    EXPECT_NEAR(arrows.Arrows()[2]->GetTransform().LocalScale().x, 1.1f, 1e-3f);
    rt->RunFrames(6, Frame);  // 0.2 s: popped
    EXPECT_NEAR(arrows.Arrows()[2]->GetTransform().LocalScale().x, 1.2f, 1e-4f);
    // 31 frames are about 0.517 s, one frame more than 0.5 s needs, so rounding in the summed
    // frame times does not decide the result.
    rt->RunFrames(31, Frame);  // 0.5 s more: gone
    EXPECT_FALSE(arrows.Arrows()[2]->Enabled());
    EXPECT_FALSE(arrows.Arrows()[1]->Enabled());
    EXPECT_TRUE(arrows.Arrows()[0]->Enabled());

    arrows.Hide(0);
    rt->RunFrames(3, Frame);
    // Three frames into its pop the arrow holds one tween, and those of arrows 2 and 1 have
    // already ended.
    EXPECT_EQ(Tweens::ActiveCount(), others + 1);
    arrows.Initialize(2);  // a reset mid-animation replaces the row
    EXPECT_EQ(arrows.MaxCnt(), 2);
    EXPECT_EQ(Tweens::ActiveCount(), others) << "the arrow's tween is gone, the block keeps its own";
    rt->Tick(Frame);
    EXPECT_GT(block->GetTransform().LocalPosition().x, 0.0f);
    EXPECT_EQ(active(), 2);

    arrows.Initialize(-4);
    EXPECT_EQ(arrows.MaxCnt(), 0) << "a negative count shows none";
    EXPECT_TRUE(arrows.Arrows().empty());
    arrows.Hide(5);  // outside the row: nothing
    EXPECT_EQ(log.Count(LogLevel::Error), 0u) << log.Joined();
}

TEST_F(Views, PointerEventsOnTheClickZoneBecomeLauncherMessages) {
    Start();
    Tap(EnterView()->EnterButton());
    rt->Tick(Frame);
    std::vector<std::string> got;
    // The three handlers append to one list, so its order is the order of dispatch across all
    // three messages.
    for (std::string_view name : {MsgName::MouseDown, MsgName::MouseDrag, MsgName::MouseUp})
        MsgDispather::Instance().RegistMsg(name, [&got, name](const std::any& p) {
            // any_cast needs the exact type held, here a pointer to const. Another payload type
            // gives null, and a null pointer inside fails the second test; both are recorded as a
            // question mark.
            const auto* data = std::any_cast<const PointerEventData*>(&p);
            got.push_back(std::string(name) + (data && *data ? " " + std::to_string(int((*data)->Position.x)) : " ?"));
        });
    Events().PointerDown({300, 600});
    Events().PointerMove({340, 600});
    Events().PointerUp({350, 600});
    // The release at 350 lies 10 pixels from the last move at 340, so a drag to 350 is reported
    // before the up.
    EXPECT_EQ(got, (std::vector<std::string>{"MouseDown 300", "MouseDrag 340", "MouseDrag 350", "MouseUp 350"}));

    // A disabled main view lets go of the click zone: presses there reach nobody.
    got.clear();
    MainView().SetEnabled(false);
    Events().PointerDown({300, 600});
    Events().PointerUp({300, 600});
    EXPECT_TRUE(got.empty());
    MainView().SetEnabled(true);

    Tap(MainView().PauseButton());
    EXPECT_TRUE(got.empty()) << "the pause button is not part of the click zone";
    EXPECT_NE(PauseView(), nullptr);
}

TEST_F(Views, StarsFollowTheThresholdsAndNeverReadPastThem) {
    struct Case {
        std::vector<int32_t> stars;
        int32_t left;
        int32_t expected;
    };
    // Three stars less one for each threshold that the launches left do not reach. With {3, 2, 1}
    // and 1 left, 3 and 2 are missed, which leaves 1 star; an empty list misses nothing and gives
    // 3.
    const Case cases[] = {
        {{2, 1}, 2, 3}, {{2, 1}, 1, 2}, {{2, 1}, 0, 1}, {{}, 0, 3}, {{5}, 5, 3}, {{5}, 4, 2}, {{3, 2, 1}, 1, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(UI::GameResultView::CountStars(c.stars, c.left), c.expected) << c.left;
}

TEST_F(Views, WonStarsComeInLargeAndSettleAtTheirSize) {
    Start();
    GameMain::Instance().ChangeGameState(GAME_STATE::GAME_STATE_RESULT, std::any(UI::ResultInfo{true, 2}));
    ASSERT_NE(ResultView(), nullptr);
    const auto& stars = ResultView()->Stars();
    ASSERT_FALSE(stars.empty());
    // Checked before a frame runs, since the animation later enables the stars and brings them to
    // scale 1.
    for (const auto& star : stars) {
        ASSERT_TRUE(star);
        EXPECT_FLOAT_EQ(star->GetTransform().LocalScale().x, UI::GameResultView::StarStartScale);
        EXPECT_FALSE(star->Enabled()) << "hidden until its turn";
    }
    rt->RunFrames(5 * 60, Frame);
    EXPECT_TRUE(stars[0]->Enabled());
    EXPECT_FLOAT_EQ(stars[0]->GetTransform().LocalScale().x, 1.0f);
}

TEST_F(Views, AResultViewWithoutResultInfoShowsAFailureAndStoresNothing) {
    Start();
    // The any holds an int, so no ResultInfo can be read from it, yet the view must still open.
    GameMain::Instance().ChangeGameState(GAME_STATE::GAME_STATE_RESULT, std::any(7));
    ASSERT_NE(ResultView(), nullptr);
    EXPECT_TRUE(log.Contains("expected a ResultInfo", LogLevel::Error));
    EXPECT_FALSE(ResultView()->IsComplete());
    EXPECT_EQ(StoredStage(), 1);
}

TEST_F(Views, EachPauseButtonResumesAndOnlyExitAnnouncesIt) {
    Start();
    Tap(EnterView()->EnterButton());
    rt->Tick(Frame);
    int exits = 0;
    MsgDispather::Instance().RegistMsg(MsgName::GameExit, [&](const std::any&) { ++exits; });
    // Round 0 leaves by the cancel button and round 1 by the close button. The second round starts
    // from what the first one left, so a resume that restored too little would show there.
    for (int which = 0; which < 2; ++which) {
        Tap(MainView().PauseButton());
        ASSERT_NE(PauseView(), nullptr);
        EXPECT_EQ(rt->GetTime().TimeScale(), 0.0f);
        EXPECT_EQ(State(), GAME_STATE::GAME_STATE_GAMING) << "pausing changes no state";
        Tap(which == 0 ? PauseView()->CancelButton() : PauseView()->CloseButton());
        // Time runs again right after the tap, while the view is only expected to be gone after
        // the next frame.
        EXPECT_EQ(rt->GetTime().TimeScale(), 1.0f);
        rt->Tick(Frame);
        EXPECT_EQ(PauseView(), nullptr);
    }
    EXPECT_EQ(exits, 0);

    // Twice from code (a double press): one pause view, and one resume restores time.
    MainView().OnPauseBtnClicked();
    // A call that opened another view would make four children, and one that counted pauses would
    // need two resumes.
    MainView().OnPauseBtnClicked();
    EXPECT_EQ(rt->ActiveScene().Find("UIParent")->Children().size(), 3u) << "main view, tips, one pause view";
    Tap(PauseView()->CancelButton());
    EXPECT_EQ(rt->GetTime().TimeScale(), 1.0f);
}

TEST_F(Views, ATypedLevelSwitchesOnlyToALevelOfTheTable) {
    Start();
    // The layout counts y from the top and the pointer from the bottom, so the middle of the field
    // at 725 is pressed at 1320 - 725 = 595.
    auto type = [&](const std::string& text) {
        // Focus the field (x 300..400, y 700..750 from the top), clear it, type.
        Events().PointerDown({350, 1320.0f - 725.0f});
        Events().PointerUp({350, 1320.0f - 725.0f});
        rt->Tick(Frame);
        // Two backspaces are enough because no text typed in this test is longer than two
        // characters.
        Events().PressKey(EventSystem::Key::Backspace);
        Events().PressKey(EventSystem::Key::Backspace);
        rt->Tick(Frame);
        Events().TypeText(text);
        rt->Tick(Frame);
    };
    for (const char* bad : {"99", "0", "x", "-1"}) {
        type(bad);
        EXPECT_EQ(EnterView()->CurrentLevelId(), 1u) << bad;
        EXPECT_EQ(GameDataMgr::Instance().CurrentLevelId(), 1u) << bad;
    }
    type("3");
    EXPECT_EQ(EnterView()->CurrentLevelId(), 3u);
    EXPECT_EQ(TextOf(MainView().Owner(), "TopBar/Stage"), "Level: 3");
    EXPECT_EQ(TextOf(EnterView()->Owner(), "Panel/LevelCard/StageNum"), "3");
    // A switch also swaps the level objects: level 1 has no instance any more and level 3 has one.
    EXPECT_EQ(SceneObjectsPool::Instance()->LevelInstance(1), nullptr);
    EXPECT_NE(SceneObjectsPool::Instance()->LevelInstance(3), nullptr);
    EXPECT_EQ(StoredStage(), 1) << "choosing is not progress";
}

TEST_F(Views, AfterTheLastLevelEveryLevelCanComeUp) {
    // The shipped table decides how many levels there are; the rule holds for any count.
    Start();
    const auto last = static_cast<uint32_t>(GameDataMgr::Instance().MaxStageNum);
    ASSERT_GT(last, 1u);
    // One past the last level stands for a finished table; with 3 levels the stored value would be
    // 4.
    Engine::StoredSettings::Instance().SetInt(ConstData::StageID, static_cast<int>(last) + 1);
    std::set<uint32_t> seen;
    // 100 draws for each level: if the draws are even, the chance that a given level never comes
    // up is about e to the power of -100.
    for (int i = 0; i < 100 * static_cast<int>(last); ++i)
        seen.insert(GameDataMgr::Instance().PickStoredLevel(Engine::StoredSettings::Instance()));
    // The set is sorted, so its smallest value, its largest and its size together prove that it
    // holds exactly 1 to last.
    EXPECT_EQ(*seen.begin(), 1u);
    EXPECT_EQ(*seen.rbegin(), last);
    EXPECT_EQ(seen.size(), last) << "every level can come up";
}

TEST_F(Views, SplitTipsArePooledAndReused) {
    Start();
    auto& tips = *rt->ActiveScene().Find("SplitTips")->GetComponent<UI::UISplitTipsView>();
    MsgDispather& bus = MsgDispather::Instance();
    bus.Dispatcher(MsgName::SetSplitCntTip, std::any(SplitBlockInfo{{0, 0.8f, 0}, 2}));
    bus.Dispatcher(MsgName::SetSplitCntTip, std::any(SplitBlockInfo{{2, 0.8f, 3}, 3}));
    ASSERT_EQ(tips.Shown().size(), 2u);
    EXPECT_EQ(tips.Shown()[0]->GetText(), "x2");
    EXPECT_EQ(tips.Shown()[1]->GetText(), "x3");
    const Vec2 screen = ScreenOf({0, 0.8f, 0});
    EXPECT_NEAR(tips.Shown()[0]->GetTransform().Position().x, screen.x, 0.01f);
    EXPECT_NEAR(tips.Shown()[0]->GetTransform().Position().y, screen.y, 0.01f);
    // Held here because Shown() is empty after the clear and could no longer lead to the label.
    Ref<Text> first = tips.Shown()[0];

    bus.Dispatcher(MsgName::ClearSplitCntTip, {});
    EXPECT_TRUE(tips.Shown().empty());
    EXPECT_EQ(tips.PooledCount(), 2u);
    EXPECT_FALSE(first->Enabled());
    EXPECT_EQ(first->GetText(), "");
    bus.Dispatcher(MsgName::SetSplitCntTip, std::any(SplitBlockInfo{{1, 0.8f, 1}, 4}));
    ASSERT_EQ(tips.Shown().size(), 1u);
    EXPECT_EQ(tips.Shown()[0], first) << "the first pooled label comes back";
    EXPECT_EQ(first->GetText(), "x4");

    // Disabled, the view parks what it shows and hears no more tips.
    tips.SetEnabled(false);
    EXPECT_TRUE(tips.Shown().empty());
    EXPECT_FALSE(first->Enabled());
    bus.Dispatcher(MsgName::SetSplitCntTip, std::any(SplitBlockInfo{{1, 0.8f, 1}, 2}));
    EXPECT_TRUE(tips.Shown().empty());
}

namespace {

/// The shipped resources with an enter view that does not let the player choose.
class NoSelection : public GameUiTest::Game {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        GameUiTest::Game::SetUp();
        // The process id gives each running test process a folder of its own; the removal below
        // clears what an earlier process with the same id may have left.
        m_Root = fs::temp_directory_path() / ("tumblepot_ui_noselect_" + std::to_string(::getpid()));
        fs::remove_all(m_Root);
        fs::copy(GameUiTest::RepoResources(), m_Root, fs::copy_options::recursive);
        const fs::path enter = m_Root / "Prefabs/UI/ui_game_enter.json";
        std::ifstream in(enter);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string on = "\"m_CanSelect\": true";
        // Ends the set-up if the setting is not spelled this way; replacing at npos would throw
        // instead.
        ASSERT_NE(text.find(on), std::string::npos);
        text.replace(text.find(on), on.size(), "\"m_CanSelect\": false");
        // The temporary stream closes at the end of this statement, so the edited text is on disk
        // before the scene is loaded.
        std::ofstream(enter) << text;
        Resources::SetRoot(m_Root);
    }
    void TearDown() override {
        // The game is torn down first, while the resource files it runs on still exist.
        GameUiTest::Game::TearDown();
        std::filesystem::remove_all(m_Root);
    }
    std::filesystem::path m_Root;
};

}  // namespace

TEST_F(NoSelection, TheEnterViewGoesIntoPlayByItselfOneFrameLater) {
    ASSERT_TRUE(rt->LoadScene("Scenes/Main")) << log.Joined();
    rt->Tick(Frame);
    ASSERT_NE(EnterView(), nullptr) << log.Joined();
    EXPECT_FALSE(EnterView()->Owner().GetTransform().Find("Panel")->Owner().ActiveSelf());
    EXPECT_EQ(State(), GAME_STATE::GAME_STATE_ENTRANCE);
    // The first frame leaves the view open with its panel hidden, the second changes the state,
    // and the third removes the view.
    rt->Tick(Frame);
    EXPECT_EQ(State(), GAME_STATE::GAME_STATE_GAMING);
    rt->Tick(Frame);
    EXPECT_EQ(EnterView(), nullptr);
    ASSERT_NE(Launcher(), nullptr);
    EXPECT_NE(Launcher()->WaitingBall(), nullptr);
    EXPECT_TRUE(Gui::Commands().empty()) << "no level field without selection";
    EXPECT_EQ(log.Count(LogLevel::Error), 0u) << log.Joined();
}
