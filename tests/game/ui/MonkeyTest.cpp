/*
 * Plays the game with 100000 random pointer events and checks that it keeps going. Each loop pass
 * sends up to four events, runs one frame and counts levels and results. Every 5000 events the
 * pointer is let go and the game must come back to a point where it takes input. An error in the
 * log ends the test at that frame.
 */
#include "tests/game/ui/GameUiFixture.h"

#include <random>
#include <set>

using namespace Engine;
using GameUiTest::Frame;

namespace {

class Monkey : public GameUiTest::Game {
protected:
    /// The buttons a player could press now, topmost view first.
    std::vector<Button*> Buttons() {
        std::vector<Button*> out;
        if (auto* v = PauseView()) return {v->ExitButton(), v->CancelButton(), v->CloseButton()};
        if (auto* v = ResultView()) return {v->ConfirmButton()};
        if (auto* v = EnterView()) return {v->EnterButton()};
        out.push_back(MainView().PauseButton());
        return out;
    }
    /// Something takes input now: a view, or play with a ball ready to aim.
    bool TakesInput() {
        const float scale = rt->GetTime().TimeScale();
        if (PauseView()) return scale == 0.0f;
        if (scale != 1.0f) return false;
        switch (State()) {
            case GAME_STATE::GAME_STATE_ENTRANCE: return EnterView() != nullptr;
            case GAME_STATE::GAME_STATE_RESULT: return ResultView() != nullptr;
            case GAME_STATE::GAME_STATE_GAMING:
                return !EnterView() && !ResultView() && Launcher() && Launcher()->WaitingBall();
            default: return false;
        }
    }
};

}  // namespace

TEST_F(Monkey, HundredThousandRandomPointerEventsNeverCrashStickOrLogAnError) {
    Start();
    // The fixed seed repeats the same run, so a failure can be reproduced with the same standard
    // library.
    std::mt19937 random(20261223);
    // Points reach 20 pixels beyond each edge of the 720 x 1320 screen, so presses outside it
    // occur too.
    std::uniform_real_distribution<float> x(-20.0f, 740.0f), y(-20.0f, 1340.0f), jitter(-15.0f, 15.0f);
    std::uniform_int_distribution<int> percent(0, 99), perFrame(0, 4);
    std::set<uint32_t> levels;
    int results = 0, wins = 0;
    bool pressed = false, wasResult = false;
    constexpr int EventCount = 100000, CheckEvery = 5000;

    int sent = 0, nextCheck = CheckEvery;
    while (sent < EventCount) {
        for (int n = perFrame(random); n > 0 && sent < EventCount; --n, ++sent) {
            Vec2 at{x(random), y(random)};
            // Buttons of the views often; the pause button in play rarely, or no level would end.
            const bool playing = !PauseView() && !ResultView() && !EnterView();
            // With a view open, 8 % of the events aim at a button; in play it is 8 % of 4 %, about
            // 3 in 1000.
            if (percent(random) < 8 && (!playing || percent(random) < 4)) {
                std::vector<Button*> buttons = Buttons();
                if (Button* b = buttons[static_cast<std::size_t>(percent(random)) % buttons.size()])
                    at = CentreOf(*b) + Vec2{jitter(random), jitter(random)};
                // A press still held is let go near the button before the new one, so downs and
                // ups stay paired.
                if (pressed) Events().PointerUp(at);
                Events().PointerDown(at);
                pressed = true;
            } else if (!pressed) {
                Events().PointerDown(at);
                pressed = true;
            } else if (percent(random) < 70) {
                Events().PointerMove(at);
            } else {
                Events().PointerUp(at);
                pressed = false;
            }
        }
        rt->Tick(Frame);
        levels.insert(GameDataMgr::Instance().CurrentLevelId());
        const bool isResult = ResultView() != nullptr;
        // Counts only the frame in which the view appears, not each frame it stays open.
        if (isResult && !wasResult) {
            ++results;
            wins += ResultView()->IsComplete();
        }
        wasResult = isResult;

        if (sent >= nextCheck) {
            nextCheck += CheckEvery;
            if (pressed) Events().PointerUp({360, 660});
            pressed = false;
            // The limit is 3600 frames, one minute of game time at 60 frames a second; a negative
            // result means it ran out.
            ASSERT_GE(RunUntil([&] { return TakesInput(); }, 60 * 60), 0)
                << "stuck after " << sent << " events: state " << ToString(State()) << log.Joined();
        }
        ASSERT_EQ(log.Count(LogLevel::Error), 0u) << "after " << sent << " events: " << log.Joined();
    }
    EXPECT_GE(results, 3) << "levels were played to their end";
    EXPECT_GE(levels.size(), 2u) << "more than one level was played (" << wins << " won)";
    EXPECT_EQ(log.Count(LogLevel::Error), 0u) << log.Joined();
}
