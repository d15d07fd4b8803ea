/*
 * Plays sequences of tweens, waits and callbacks on a Runtime and compares positions, values and
 * callback order at known frames. Steps are added with Append, Join or an insert at a given time,
 * and from then on the sequence drives them, so ticking the Runtime moves the whole chain. Loops,
 * Restart and Kill act on the sequence as one unit. Callbacks write to local variables captured by
 * reference, which therefore have to outlive the ticks.
 */
#include "engine/animation/Sequence.h"
#include "engine/animation/Tweens.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;

namespace {

// Sixteen frames make one second, so a step of 0.25 s takes exactly 4 frames.
constexpr float SequenceFrame = 0.0625f;  // exact in binary, so step boundaries land exactly

}  // namespace

TEST(Sequence, StepsPlayInTurnAndALoopReplaysThemFromTheStart) {
    Runtime rt;
    Transform& finger = SceneObject::Create("Finger")->GetTransform();
    float alpha = 1;
    int starts = 0;
    // Put back, wait, move, fade; again and again.
    Sequence hint = Sequence::Create();
    // The callback restores position and alpha itself, which makes the reset at the start of the
    // second play visible in both values and in `starts`.
    hint.AppendCallback([&] {
            finger.SetPosition({0, 0, 0});
            alpha = 1;
            ++starts;
        })
        .AppendInterval(0.25f)
        .Append(Tweens::Move(finger, {4, 0, 0}, 0.5f).SetEase(Ease::Linear))
        .Append(Tweens::Float(1, 0, 0.25f, [&](float a) { alpha = a; }).SetEase(Ease::Linear));
    hint.SetLoops(-1);
    // Duration is the length of one play, 0.25 + 0.5 + 0.25, even with endless loops. The callback
    // adds no time.
    EXPECT_EQ(hint.Duration(), 1.0f);
    EXPECT_EQ(Tweens::ActiveCount(), 1) << "the steps belong to the sequence";

    struct Check {
        int frame;
        float x, alpha;
        int starts;
    };
    // The wait fills frames 1 to 4, the move frames 5 to 12 and the fade frames 13 to 16. Frame 6
    // is 2 of 8 frames into the move, so x = 4 * 0.25 = 1. Frame 14 is half-way through the fade.
    // Frame 22 is frame 6 of the second play and shows the same values with one more start.
    const Check checks[] = {
        {1, 0.0f, 1.0f, 1},   // waiting
        {4, 0.0f, 1.0f, 1},   // the move is about to start
        {6, 1.0f, 1.0f, 1},   // a quarter of the move
        {12, 4.0f, 1.0f, 1},  // moved
        {14, 4.0f, 0.5f, 1},  // fading
        {17, 0.0f, 1.0f, 2},  // second play put it back
        {22, 1.0f, 1.0f, 2},
    };
    int frame = 0;
    for (const Check& c : checks) {
        while (frame < c.frame) {
            rt.Tick(SequenceFrame);
            ++frame;
        }
        EXPECT_NEAR(finger.Position().x, c.x, 1e-5f) << "frame " << c.frame;
        EXPECT_NEAR(alpha, c.alpha, 1e-5f) << "frame " << c.frame;
        EXPECT_EQ(starts, c.starts) << "frame " << c.frame;
    }
    // Kill without an argument neither finishes the steps nor undoes them, so x keeps the 1.0 it
    // had at frame 22.
    hint.Kill();
    rt.RunFrames(10, SequenceFrame);
    EXPECT_NEAR(finger.Position().x, 1.0f, 1e-5f) << "a killed sequence stays where it stopped";
}

TEST(Sequence, JoinInsertAndCompletion) {
    Runtime rt;
    std::vector<std::string> log;
    float a = 0, b = 0;
    Sequence seq = Sequence::Create();
    // Join starts its tween together with the one appended before it, so `b` runs from 0 to 0.25 s
    // beside `a`. The inserted callback has an absolute time and needs no step to end there.
    seq.Append(Tweens::Float(0, 1, 0.5f, [&](float v) { a = v; }).SetEase(Ease::Linear).OnComplete([&] { log.push_back("a"); }))
        .Join(Tweens::Float(0, 2, 0.25f, [&](float v) { b = v; }).SetEase(Ease::Linear).OnComplete([&] { log.push_back("b"); }))
        .InsertCallback(0.375f, [&] { log.push_back("at 0.375"); });
    seq.OnComplete([&] { log.push_back("done"); });
    rt.RunFrames(4, SequenceFrame);  // 0.25 s
    EXPECT_NEAR(a, 0.5f, 1e-5f);
    // The joined tween ends exactly on frame 4 and must show its end value then, while `a` is at
    // half of its 0.5 s.
    EXPECT_EQ(b, 2.0f);
    rt.RunFrames(4, SequenceFrame);
    // The log follows time: 0.25, 0.375, then 0.5 s. The last tween and the sequence end at the
    // same moment, and the step's completion comes before the sequence's own.
    EXPECT_EQ(log, (std::vector<std::string>{"b", "at 0.375", "a", "done"}));
    EXPECT_FALSE(seq.IsActive());
}

TEST(Sequence, KillCompleteRunsEveryStepToItsEnd) {
    Runtime rt;
    Transform& t = SceneObject::Create("Arrow")->GetTransform();
    int fired = 0;
    Sequence seq = Sequence::Create();
    seq.Append(Tweens::Scale(t, 1.2f, 0.2f)).Append(Tweens::Scale(t, 0.0f, 0.5f)).AppendCallback([&] { ++fired; });
    rt.Tick(SequenceFrame);
    // Only 0.0625 s of 0.7 s has played. Completing has to pass through the remaining steps in
    // order: the scale ends at the second tween's 0, not the first one's 1.2, and the trailing
    // callback still fires once.
    seq.Kill(true);
    EXPECT_EQ(t.LocalScale(), Vec3(0, 0, 0));
    EXPECT_EQ(fired, 1);
    // A tween that already runs cannot be taken into a sequence.
    Tween running = Tweens::Float(0, 1, 1, {});
    rt.Tick(SequenceFrame);
    Sequence late = Sequence::Create();
    // The append is turned down: the sequence stays empty with a duration of 0, and the tween goes
    // on running by itself.
    late.Append(running);
    EXPECT_EQ(late.Duration(), 0.0f);
    EXPECT_TRUE(running.IsActive());
}

TEST(Sequence, RestartPutsTheStepsBackAndPlaysAgain) {
    Runtime rt;
    Transform& arrow = SceneObject::Create("Arrow")->GetTransform();
    arrow.SetPosition({1, 0, 0});
    int ticks = 0;
    Sequence seq = Sequence::Create();
    seq.Append(Tweens::MoveY(arrow, 2.0f, 0.25f).SetEase(Ease::Linear))
        .AppendCallback([&] { ++ticks; })
        .Append(Tweens::Move(arrow, {3, 2, 0}, 0.25f).SetEase(Ease::Linear));
    seq.SetLoops(-1);
    // The first move ends at (1, 2, 0) after 4 frames. Two more frames are half of the second
    // move, from x 1 to 3, which gives 2.
    rt.RunFrames(6, SequenceFrame);  // 0.375 s: half-way along x
    EXPECT_NEAR(arrow.Position().x, 2.0f, 1e-5f);
    EXPECT_EQ(ticks, 1);
    // The second move began at (1, 2, 0) and the first at (1, 0, 0). Undoing the later one first
    // ends on the true start; the other order would leave the arrow at y = 2.
    seq.Restart();
    EXPECT_EQ(arrow.Position(), Vec3(1, 0, 0)) << "both moves are undone, the later first";
    rt.RunFrames(2, SequenceFrame);
    EXPECT_NEAR(arrow.Position().y, 1.0f, 1e-5f);
    EXPECT_EQ(ticks, 1) << "the callback waits for its place again";
    // Five frames after the restart is 0.3125 s, just past the callback's place at 0.25 s.
    rt.RunFrames(3, SequenceFrame);
    EXPECT_EQ(ticks, 2);
}

TEST(Sequence, EveryLoopMovesFromTheSameStart) {
    Runtime rt;
    Transform& t = SceneObject::Create("Shuttle")->GetTransform();
    Sequence seq = Sequence::Create();
    seq.Append(Tweens::Move(t, {2, 0, 0}, 0.25f).SetEase(Ease::Linear)).AppendInterval(0.125f);
    seq.SetLoops(3);
    std::vector<float> xs;
    // One play is 0.25 + 0.125 s, or 6 frames, so 18 frames cover the three loops exactly.
    for (int i = 0; i < 18; ++i) {
        rt.Tick(SequenceFrame);
        xs.push_back(t.Position().x);
    }
    // A frame that lands exactly on a loop's end shows the next play's start.
    const std::vector<float> expected{0.5f, 1, 1.5f, 2, 2, 0, 0.5f, 1, 1.5f, 2, 2, 0, 0.5f, 1, 1.5f, 2, 2, 2};
    ASSERT_EQ(xs.size(), expected.size());
    for (std::size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], expected[i], 1e-5f) << "frame " << i + 1;
    EXPECT_FALSE(seq.IsActive());
}
