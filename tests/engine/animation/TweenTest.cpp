/*
 * Exercises single tweens on a Runtime: creating one registers it, and ticks then advance it until
 * it completes, is killed or loses its target. The tests compare the driven value, the callbacks
 * run and the handle's state after a known number of frames. A Tween is a handle that may outlive
 * the tween and then reports it as inactive. Setters and callbacks capture locals by reference, so
 * those locals must stay alive while the tween can still run.
 */
#include "engine/animation/TweenRunner.h"
#include "engine/animation/Tweens.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace Engine;

namespace {

constexpr float Step = 0.1f;

}  // namespace

TEST(Tweens, DelayHoldsTheTweenAndTheStartValueIsReadWhenItEnds) {
    Runtime rt;
    Transform& t = SceneObject::Create("Block")->GetTransform();
    Tween move = Tweens::Move(t, {10, 0, 0}, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    rt.RunFrames(3, Step);  // 0.3 s: still waiting
    // A tween in its delay is not playing yet and writes nothing, which is why the position set
    // below survives until the move begins.
    EXPECT_FALSE(move.IsPlaying());
    EXPECT_EQ(t.Position().x, 0.0f);
    t.SetPosition({4, 0, 0});  // moved by someone else during the delay
    rt.RunFrames(3, Step);     // 0.6 s: 0.1 s into the move, starting from 4
    EXPECT_TRUE(move.IsPlaying());
    // The way left is 10 - 4 = 6, and a tenth of it gives 4.6. Had the start been read on
    // creation, x would be 1.
    EXPECT_NEAR(t.Position().x, 4.0f + 6.0f * 0.1f, 1e-4f);
    rt.RunFrames(10, Step);
    // The end value is compared exactly, since the last step must land on the target itself and
    // not on a sum of small steps.
    EXPECT_EQ(t.Position(), Vec3(10, 0, 0));
    EXPECT_FALSE(move.IsActive());
}

TEST(Tweens, CompletionsRunInTimeOrderThenCreationOrderAfterTheEndValue) {
    Runtime rt;
    std::vector<std::string> order;
    float a = 0, b = 0, c = 0;
    // The callback records the value at the moment of completion. The entry "a=1.000000" therefore
    // proves that the end value was written first.
    Tweens::Float(0, 1, 0.3f, [&](float v) { a = v; }).OnComplete([&] { order.push_back("a=" + std::to_string(a)); });
    Tweens::Float(0, 2, 0.1f, [&](float v) { b = v; }).OnComplete([&] { order.push_back("b=" + std::to_string(b)); });
    Tweens::Float(0, 3, 0.1f, [&](float v) { c = v; }).OnComplete([&] { order.push_back("c=" + std::to_string(c)); });
    rt.RunFrames(5, Step);
    // `b` and `c` both end at 0.1 s and keep the order they were created in. `a` was created first
    // but ends at 0.3 s and comes last.
    EXPECT_EQ(order, (std::vector<std::string>{"b=2.000000", "c=3.000000", "a=1.000000"}));
}

TEST(Tweens, ATweenStartedFromACompletionBeginsInTheNextFrame) {
    Runtime rt;
    Transform& t = SceneObject::Create("Block")->GetTransform();
    int chained = 0;
    Tweens::MoveY(t, -1.0f, 0.2f).SetEase(Ease::Linear).OnComplete([&] {
        Tweens::MoveY(t, 1.0f, 0.2f).SetEase(Ease::Linear).OnComplete([&] { ++chained; });
    });
    rt.RunFrames(2, Step);
    // The first move ends in the second frame, and its callback creates the next one there. If
    // that tween advanced in the same frame, y would already have left -1.
    EXPECT_EQ(t.Position().y, -1.0f);
    rt.Tick(Step);
    // One frame is half of the chained 0.2 s, so y is half-way from -1 to 1.
    EXPECT_NEAR(t.Position().y, 0.0f, 1e-5f);
    rt.Tick(Step);
    EXPECT_EQ(t.Position().y, 1.0f);
    EXPECT_EQ(chained, 1);
}

TEST(Tweens, KillStopsWithoutCompletingAndKillCompleteJumpsToTheEnd) {
    Runtime rt;
    float v = 0, w = 0;
    int completed = 0, killed = 0;
    Tween plain = Tweens::Float(0, 10, 1, [&](float x) { v = x; }).SetEase(Ease::Linear)
                      .OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
    Tween done = Tweens::Float(0, 10, 1, [&](float x) { w = x; }).OnComplete([&] { ++completed; });
    rt.RunFrames(3, Step);
    // A plain kill leaves the value at 3 after 0.3 s and runs OnKill but not OnComplete.
    // Kill(true) writes the end value and completes, so `completed` is 1 from `done` alone.
    plain.Kill();
    done.Kill(true);
    EXPECT_NEAR(v, 3.0f, 1e-4f);
    EXPECT_EQ(w, 10.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(killed, 1);
    // Further frames would move `v` or raise the count if either tween were still registered.
    rt.RunFrames(10, Step);
    EXPECT_NEAR(v, 3.0f, 1e-4f);
    EXPECT_EQ(completed, 1);
    // A handle of a finished tween is inert.
    plain.Kill(true);
    // Setters on an ended tween are ignored and can still be chained. The new callback is never
    // stored, so `completed` stays at 1.
    plain.SetDelay(1).OnComplete([&] { ++completed; });
    EXPECT_FALSE(plain.IsActive());
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST(Tweens, KillByTargetTakesItsTweensOnlyAndKillAllTakesEveryOne) {
    Runtime rt;
    SceneObject* a = SceneObject::Create("A");
    SceneObject* b = SceneObject::Create("B");
    Tween moveA = Tweens::Move(a->GetTransform(), {1, 1, 1}, 1);
    Tween scaleA = Tweens::Scale(a->GetTransform(), 2.0f, 1);
    Tween moveB = Tweens::Move(b->GetTransform(), {1, 1, 1}, 1);
    // This tween has no target, so the kills by object and by transform below pass it over.
    Tween free = Tweens::Float(0, 1, 1, {});
    EXPECT_EQ(Tweens::Kill(*a), 2);  // an object's kill reaches its transform's tweens
    EXPECT_FALSE(moveA.IsActive());
    EXPECT_FALSE(scaleA.IsActive());
    EXPECT_TRUE(moveB.IsActive());
    // Kill returns how many tweens it ended. The four go as 2 for A, 1 for B's transform, and the
    // free one is left for KillAll.
    EXPECT_EQ(Tweens::Kill(b->GetTransform()), 1);
    EXPECT_EQ(Tweens::KillAll(), 1);
    EXPECT_FALSE(free.IsActive());
}

TEST(Tweens, KillAllFromACallbackStopsTheRestOfTheFrame) {
    Runtime rt;
    int updates = 0;
    // The setter kills every tween, its own included, while the frame is still being stepped. The
    // second tween is next in line and must not be called any more in that frame.
    Tweens::Float(0, 1, 1, [&](float) { Tweens::KillAll(); });
    Tweens::Float(0, 1, 1, [&](float) { ++updates; });
    rt.Tick(Step);
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST(Tweens, TimeScaleZeroHoldsScaledTweensButNotUnscaledOnes) {
    Runtime rt;
    float scaled = 0, unscaled = 0;
    Tweens::Float(0, 1, 1, [&](float v) { scaled = v; }).SetEase(Ease::Linear);
    // SetUpdate(true) puts this tween on unscaled time.
    Tweens::Float(0, 1, 1, [&](float v) { unscaled = v; }).SetEase(Ease::Linear).SetUpdate(true);
    rt.GetTime().SetTimeScale(0);
    rt.RunFrames(5, Step);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_NEAR(unscaled, 0.5f, 1e-5f);
    rt.GetTime().SetTimeScale(0.5f);
    // Two frames at half scale add 2 * 0.1 * 0.5 = 0.1 to the scaled tween, which had stood at 0.
    // The unscaled one goes from 0.5 to 0.7.
    rt.RunFrames(2, Step);
    EXPECT_NEAR(scaled, 0.1f, 1e-5f);
    EXPECT_NEAR(unscaled, 0.7f, 1e-5f);
}

TEST(Tweens, ADestroyedTargetStopsTheTweenWithoutCallbacks) {
    Runtime rt;
    SceneObject* ball = SceneObject::Create("Ball");
    int calls = 0;
    Tween move = Tweens::Move(ball->GetTransform(), {5, 0, 0}, 1).OnUpdate([&] { ++calls; })
                     .OnComplete([&] { ++calls; }).OnKill([&] { ++calls; });
    rt.Tick(Step);
    // The single call is OnUpdate from the one tick so far. Destroying the target adds none, not
    // even OnKill, because a callback might touch the object that is going away.
    EXPECT_EQ(calls, 1);
    SceneObject::Destroy(ball);
    EXPECT_FALSE(move.IsActive());
    // The tween ended with the Destroy call itself, so there is nothing left to count.
    EXPECT_EQ(Tweens::Kill(*ball), 0);
    rt.RunFrames(20, Step);
    EXPECT_EQ(calls, 1);

    // A value tween tied to a behaviour stops with it too.
    SceneObject* owner = SceneObject::Create("Owner");
    auto& b = owner->AddComponent<Behaviour>();
    // A value tween has no object of its own. SetTarget ties it to the behaviour, so its setter is
    // not called once the owner is destroyed.
    Tween value = Tweens::Float(0, 1, 1, [&](float) { ++calls; }).SetTarget(&b);
    SceneObject::DestroyNow(owner);
    rt.Tick(Step);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(value.IsActive());
}

TEST(Tweens, LoopsRestartOrComeBack) {
    struct Case {
        LoopType type;
        int loops;
        float at[6];  // value after each of six 1/16 s frames of a 1/8 s tween 0 -> 1 (exact in binary)
        int stepCompletes;
    };
    // A frame on the boundary between two loops shows the next loop's start: 0 for Restart, but 1
    // for Yoyo, which turns round there. The last loop has no successor, so Restart stays at 1 and
    // Yoyo, after an even number of loops, at 0. Each loop takes two frames, so six frames of the
    // endless case complete 3.
    const Case cases[] = {
        {LoopType::Restart, 2, {0.5f, 0.0f, 0.5f, 1.0f, 1.0f, 1.0f}, 2},
        {LoopType::Yoyo, 2, {0.5f, 1.0f, 0.5f, 0.0f, 0.0f, 0.0f}, 2},
        {LoopType::Yoyo, -1, {0.5f, 1.0f, 0.5f, 0.0f, 0.5f, 1.0f}, 3},
    };
    for (const Case& c : cases) {
        Runtime rt;
        // No loop produces -1, so a setter that was never called would show up in the first frame.
        float v = -1;
        int steps = 0;
        Tween tw = Tweens::Float(0, 1, 0.125f, [&](float x) { v = x; }).SetEase(Ease::Linear)
                       .SetLoops(c.loops, c.type).OnStepComplete([&] { ++steps; });
        for (int i = 0; i < 6; ++i) {
            rt.Tick(0.0625f);
            EXPECT_NEAR(v, c.at[i], 1e-5f) << "loops " << c.loops << " frame " << i;
        }
        EXPECT_EQ(steps, c.stepCompletes);
        // The two finite cases are over after four frames; only the endless one is still active.
        EXPECT_EQ(tw.IsActive(), c.loops < 0);
    }
}

TEST(Tweens, PauseRewindAndPlay) {
    Runtime rt;
    Transform& t = SceneObject::Create("Star")->GetTransform();
    t.SetLocalScale({1.5f, 1.5f, 1.5f});
    Tween pop = Tweens::Scale(t, 1.0f, 1.0f).SetEase(Ease::Linear);
    rt.RunFrames(5, Step);
    EXPECT_NEAR(t.LocalScale().x, 1.25f, 1e-5f);
    pop.Pause();
    rt.RunFrames(5, Step);
    EXPECT_NEAR(t.LocalScale().x, 1.25f, 1e-5f);
    // Rewind reaches the paused tween through its target, returns the number of tweens affected
    // and writes the start value of 1.5 back at once.
    EXPECT_EQ(Tweens::Rewind(t), 1);
    EXPECT_EQ(t.LocalScale().x, 1.5f);
    // From the rewound start the tween needs its whole second again, hence ten frames.
    pop.Play();
    rt.RunFrames(10, Step);
    EXPECT_EQ(t.LocalScale().x, 1.0f);
}

TEST(Tweens, PunchScaleSwingsAndSettlesBackOnItsStart) {
    Runtime rt;
    Transform& t = SceneObject::Create("Label")->GetTransform();
    float highest = 1.0f;
    Tween punch = Tweens::PunchScale(t, {0.5f, 0.5f, 0.5f}, 0.5f, 10, 1.0f).SetUpdate(true)
                      .OnUpdate([&] { highest = std::max(highest, t.LocalScale().x); });
    rt.GetTime().SetTimeScale(0);
    // Sixty frames of 1/120 s are exactly the punch's 0.5 s. They pass with the time scale at zero
    // because the tween uses unscaled time.
    rt.RunFrames(60, 1.0f / 120.0f);
    EXPECT_GT(highest, 1.3f);
    EXPECT_LE(highest, 1.5f);
    EXPECT_EQ(t.LocalScale(), Vec3(1, 1, 1));
    EXPECT_FALSE(punch.IsActive());
}

TEST(Tweens, ZeroDurationLandsOnTheEndValueAtOnce) {
    Runtime rt;
    float v = 0;
    int completed = 0;
    // Endless loops of no length would never get anywhere in time, so such a tween has to finish
    // once, on its first frame, whatever the loop count.
    Tweens::Float(0, 4, 0, [&](float x) { v = x; }).SetLoops(-1).OnComplete([&] { ++completed; });
    rt.Tick(Step);
    EXPECT_EQ(v, 4.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST(Tweens, ALoopFarShorterThanAFrameRunsBoundedCallbacksAndKeepsItsPhase) {
    // Durations from a tenth of a frame down to far below a float's step at one second.
    for (const float duration : {1e-3f, 1e-5f, 1e-7f, 3e-9f}) {
        for (const int loops : {-1, 200000, 3}) {
            Runtime rt;
            float v = -1;
            int steps = 0, completed = 0, mostInAFrame = 0;
            Tween tw = Tweens::Float(0, 1, duration, [&](float x) { v = x; }).SetEase(Ease::Linear)
                           .SetLoops(loops).OnStepComplete([&] { ++steps; }).OnComplete([&] { ++completed; });
            for (int frame = 0; frame < 5; ++frame) {
                const int before = steps;
                rt.Tick(1.0f / 60.0f);
                // The largest number of step callbacks in any one frame is kept and compared with
                // the runner's cap after the frames have run.
                mostInAFrame = std::max(mostInAFrame, steps - before);
                // After completion the handle is inert, so its elapsed time and loop count are no
                // longer worth comparing.
                if (!tw.IsActive()) break;
                // The division is done in double because the loop count can run into the millions.
                // The tolerance is one loop plus a millionth of the count.
                const double played = std::floor(static_cast<double>(tw.Elapsed()) / duration);
                EXPECT_NEAR(static_cast<double>(tw.CompletedLoops()), played, played * 1e-6 + 1)
                    << "the loop count follows the clock: duration " << duration << " loops " << loops;
                EXPECT_GE(v, 0.0f);
                EXPECT_LE(v, 1.0f);
            }
            const std::string where = "duration " + std::to_string(duration) + " loops " + std::to_string(loops);
            EXPECT_LE(mostInAFrame, TweenRunner::MaxLoopsPerStep) << where;
            // Completion is expected only when all loops fit into the five frames, about 0.083 s.
            // 200000 loops of 1e-7 s take 0.02 s and must be done; at 1e-5 s they take 2 s and are
            // still running. Skipped callbacks must not cost the final OnComplete or the end
            // value.
            if (loops > 0 && static_cast<double>(loops) * duration < 5.0 / 60.0) {
                EXPECT_EQ(completed, 1) << where;
                EXPECT_EQ(v, 1.0f) << where;
            }
        }
    }
}
