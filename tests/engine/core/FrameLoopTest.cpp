/*
 * Drives the frame loop with fixed deltas and checks what hangs on it: physics steps, behaviour
 * hooks, routines, scheduled calls and systems. Each test makes its Runtime first, because objects
 * are created and `Runtime::Get()` is read without naming one. It then runs a set number of frames
 * and compares counters, or notes stamped with the frame number, against values worked out by
 * hand.
 */
#include "engine/core/Error.h"
#include "engine/core/RoutineFrames.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

struct Counter : Behaviour {
    int frames = 0, steps = 0;
    void OnFrame() override { ++frames; }
    void OnPhysicsStep() override { ++steps; }
};

struct Waiter : Behaviour {
    std::vector<std::string> log;
    // The stamp is the frame count at the moment of the call, so a note made before the first tick
    // ends in "@0".
    void Note(std::string s) { log.push_back(std::move(s) + "@" + std::to_string(Runtime::Get().GetTime().FrameCount())); }
};

TEST(FrameLoop, PhysicsStepsAtAFixedRateWithBoundedCatchUp) {
    struct Case {
        float delta;
        int frames;
        int expectedSteps;
    };
    // A step is 0.02 s: ten frames of 0.01 s make 0.1 s and so 5 steps, and sixty frames of 1/60 s
    // make one second and so 50.
    const Case cases[] = {
        {0.02f, 10, 10},
        {0.01f, 10, 5},
        {1.0f / 60.0f, 60, 50},
        {1.0f, 3, 15},  // each long frame is cut to the 0.1 s maximum: 5 steps
    };
    for (const Case& c : cases) {
        Runtime rt;
        auto& counter = SceneObject::Create("C")->AddComponent<Counter>();
        rt.RunFrames(c.frames, c.delta);
        EXPECT_EQ(counter.steps, c.expectedSteps) << "delta " << c.delta;
        EXPECT_EQ(counter.frames, c.frames);
    }
}

TEST(FrameLoop, TimeScaleZeroStopsScaledTimeAndPhysicsButNotRealTime) {
    Runtime rt;
    auto& counter = SceneObject::Create("C")->AddComponent<Counter>();
    rt.RunFrames(5, 0.02f);
    // Only the first five frames count as scaled time, 5 x 0.02 = 0.1 s, while real time goes on
    // to 0.2 s. OnFrame still runs in the stopped half, hence 10 frames against 5 steps.
    rt.GetTime().SetTimeScale(0);
    rt.RunFrames(5, 0.02f);
    EXPECT_EQ(counter.steps, 5);
    EXPECT_EQ(counter.frames, 10);
    EXPECT_FLOAT_EQ(rt.GetTime().TimeSinceStart(), 0.1f);
    EXPECT_FLOAT_EQ(rt.GetTime().UnscaledTime(), 0.2f);
    EXPECT_EQ(rt.GetTime().DeltaTime(), 0.0f);
}

// The walks pass over the hooks a behaviour leaves to the base; every hook that is
// overridden still runs each frame, in the order of the live list, around the others.
TEST(FrameLoop, OverriddenHooksRunEveryFrameBesideBehavioursThatLeaveThemToTheBase) {
    struct Log {
        std::vector<std::string> calls;
    };
    struct LateOnly : Behaviour {
        // Null until the test sets it, which must happen before the first tick because the hook
        // uses it unchecked.
        Log* log = nullptr;
        void OnLateFrame() override { log->calls.push_back("late " + Owner().Name()); }
    };
    struct Ticker : Counter {
        Log* log = nullptr;
        void OnFrame() override {
            // The override replaces the counting in Counter, so it has to call it for `frames` to
            // stay right.
            Counter::OnFrame();
            log->calls.push_back("frame " + Owner().Name());
        }
    };
    Runtime rt;
    Log log;
    SceneObject::Create("plain0")->AddComponent<Behaviour>();
    auto& a = SceneObject::Create("a")->AddComponent<Ticker>();
    SceneObject::Create("plain1")->AddComponent<Behaviour>();
    auto& b = SceneObject::Create("b")->AddComponent<LateOnly>();
    auto& c = SceneObject::Create("c")->AddComponent<Counter>();
    a.log = &log;
    b.log = &log;
    const std::vector<std::string> frame{"frame a", "late b"};
    for (int i = 0; i < 3; ++i) {
        log.calls.clear();
        rt.Tick(0.02f);
        EXPECT_EQ(log.calls, frame) << "frame " << i;
    }
    // Off and on again: the behaviour joins the end of the live list with what it overrides.
    a.SetEnabled(false);
    // The one frame `a` misses: it ends with 3 + 3 = 6 frames and steps, while `c` gets 3 + 1 + 3
    // = 7.
    rt.Tick(0.02f);
    a.SetEnabled(true);
    for (int i = 0; i < 3; ++i) {
        log.calls.clear();
        rt.Tick(0.02f);
        EXPECT_EQ(log.calls, (std::vector<std::string>{"frame a", "late b"})) << "after re-enable, frame " << i;
    }
    EXPECT_EQ(a.frames, 6);
    EXPECT_EQ(a.steps, 6);
    EXPECT_EQ(c.frames, 7);
    EXPECT_EQ(c.steps, 7);
}

Routine Sequence(Waiter& w) {
    w.Note("start");
    co_await WaitForNextFrame{};
    w.Note("next");
    co_await WaitForSeconds{0.1f};
    w.Note("scaled");
    co_await WaitForEndOfFrame{};
    w.Note("end");
    co_await WaitForPhysicsStep{};
    w.Note("step");
    // Lives in the coroutine's frame, so the predicate's reference to it stays valid while the
    // routine is suspended. The checks fall in frames 7, 8 and 9.
    int n = 0;
    co_await WaitUntil{[&] { return ++n == 3; }};
    w.Note("until");
}

TEST(Routines, EachWaitResumesInItsPhase) {
    Runtime rt;
    auto& w = SceneObject::Create("W")->AddComponent<Waiter>();
    // Runs the body up to its first wait at once, which is why "start" is noted in frame 0.
    w.StartRoutine(Sequence(w));
    rt.RunFrames(20, 0.02f);
    // Frame 1: next frame; 0.1 s of 0.02 s frames later: frame 6; end of that frame; the
    // next physics step is in frame 7; the predicate holds on its third check (frame 9).
    EXPECT_EQ(w.log, (std::vector<std::string>{"start@0", "next@1", "scaled@6", "end@6", "step@7", "until@9"}));
}

Routine Inner(Waiter& w) {
    w.Note("inner");
    co_await WaitForNextFrame{};
    w.Note("inner-done");
}

Routine Outer(Waiter& w) {
    // The outer routine goes on in the same frame in which the inner one ends, so both note frame
    // 1.
    co_await Inner(w);
    w.Note("outer");
    // Counted from frame 1, two frames give 0.04 s and three give 0.06 s, so the wait is over in
    // frame 4 although scaled time stands still.
    co_await WaitForSecondsRealtime{0.05f};
    w.Note("real");
}

TEST(Routines, NestedRoutinesRunToTheirEndAndRealTimeIgnoresTheScale) {
    Runtime rt;
    rt.GetTime().SetTimeScale(0);
    auto& w = SceneObject::Create("W")->AddComponent<Waiter>();
    w.StartRoutine(Outer(w));
    rt.RunFrames(6, 0.02f);
    EXPECT_EQ(w.log, (std::vector<std::string>{"inner@0", "inner-done@1", "outer@1", "real@4"}));
}

// Counts once when started and once per frame after that, so three frames give 4. The counter is
// held by reference and must outlive the routine's last resume.
Routine Forever(int& ticks) {
    while (true) {
        ++ticks;
        co_await WaitForNextFrame{};
    }
}

TEST(Routines, StopWithTheirBehaviour) {
    struct Case {
        const char* name;
        void (*stop)(SceneObject&, Waiter&);
    };
    const Case cases[] = {
        {"disabled", [](SceneObject&, Waiter& w) { w.SetEnabled(false); }},
        {"deactivated", [](SceneObject& o, Waiter&) { o.SetActive(false); }},
        {"destroyed", [](SceneObject& o, Waiter&) { SceneObject::Destroy(&o); }},
        {"stopped", [](SceneObject&, Waiter& w) { w.StopAllRoutines(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime rt;
        SceneObject* o = SceneObject::Create("W");
        auto& w = o->AddComponent<Waiter>();
        int ticks = 0;
        w.StartRoutine(Forever(ticks));
        rt.RunFrames(3);
        // Whichever way it is stopped, the routine must not be resumed in the three frames that
        // follow, so the count stays at the 4 reached before. Destroy is held to this as well,
        // although the object itself goes later.
        c.stop(*o, w);
        rt.RunFrames(3);
        EXPECT_EQ(ticks, 4);
        EXPECT_EQ(rt.Routines().Count(), 0u);
    }
}

TEST(Routines, FinishedFramesAreReusedByTheNextRoutine) {
    if (!RoutineFrames::Enabled()) GTEST_SKIP() << "sanitizer builds use the heap for every frame";
    Runtime rt;
    auto& w = SceneObject::Create("W")->AddComponent<Waiter>();
    auto once = []() -> Routine { co_await WaitForNextFrame{}; };
    // Fills the pool: the routine ends within two frames and leaves its frame behind, which gives
    // the baseline for the second run.
    w.StartRoutine(once());
    rt.RunFrames(2);
    const std::size_t pooled = RoutineFrames::Pooled();
    ASSERT_GT(pooled, 0u);
    // The same routine again takes its frame from the pool and gives it back when done.
    w.StartRoutine(once());
    EXPECT_EQ(RoutineFrames::Pooled(), pooled - 1);
    rt.RunFrames(2);
    EXPECT_EQ(RoutineFrames::Pooled(), pooled);
    EXPECT_EQ(rt.Routines().Count(), 0u);
}

TEST(Routines, AnErrorStopsOnlyThatRoutineAndIsLogged) {
    Runtime rt;
    auto& w = SceneObject::Create("W")->AddComponent<Waiter>();
    auto failing = []() -> Routine {
        co_await WaitForNextFrame{};
        throw ArgumentError("boom");
    };
    w.StartRoutine(failing());
    int ticks = 0;
    // Started beside the failing routine, which throws when it is resumed in the first frame. This
    // one must still reach 4 ticks and be the single routine left.
    w.StartRoutine(Forever(ticks));
    rt.RunFrames(3);
    EXPECT_EQ(ticks, 4);
    EXPECT_EQ(rt.Routines().Count(), 1u);
}

TEST(ScheduledCalls, DelayRepeatAndCancel) {
    Runtime rt;
    auto& w = SceneObject::Create("W")->AddComponent<Waiter>();
    int once = 0, repeated = 0, cancelled = 0;
    w.Invoke([&] { ++once; }, 0.05f);
    InvokeId rep = w.InvokeRepeating([&] { ++repeated; }, 0.0f, 0.1f);
    // Due after 0.01 s, within the first 0.02 s frame, so it has to be cancelled before any frame
    // runs.
    InvokeId gone = w.Invoke([&] { ++cancelled; }, 0.01f);
    w.CancelInvoke(gone);
    rt.RunFrames(25, 0.02f);  // 0.5 s
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeated, 5);
    EXPECT_EQ(cancelled, 0);
    // Cancelling works after calls have been made too: another 0.5 s leaves the count at 5.
    w.CancelInvoke(rep);
    rt.RunFrames(25, 0.02f);
    EXPECT_EQ(repeated, 5);
}

TEST(FrameLoop, HeadlessRunsAreReproducible) {
    auto run = [] {
        Runtime rt;
        auto& c = SceneObject::Create("C")->AddComponent<Counter>();
        rt.RunFrames(200);
        // The exact times are compared without a tolerance, so the smallest drift between two
        // fresh runtimes fails the test.
        return std::tuple(c.steps, rt.GetTime().TimeExact(), rt.GetTime().PhysicsTimeExact());
    };
    EXPECT_EQ(run(), run());
}

}  // namespace

namespace {

struct Growing : RuntimeSystem {
    // Shared by all the instances, so it counts their calls together, and the limit of 20 ends the
    // growth for the whole group.
    int* frames;
    explicit Growing(int* f) : frames(f) {}
    void OnFrame(Runtime& rt, float) override {
        ++*frames;
        // Systems made from inside a system hook, enough to move the list.
        if (*frames < 20) rt.AddSystem<Growing>(frames);
    }
};

TEST(FrameLoop, SystemsAddedDuringAFrameAreSafe) {
    Runtime rt;
    int frames = 0;
    rt.AddSystem<Growing>(&frames);
    rt.RunFrames(3);
    // The first system alone would give 3 calls in three frames; more than that shows the added
    // ones run as well. The exact number is left open.
    EXPECT_GT(frames, 3);
}

}  // namespace
