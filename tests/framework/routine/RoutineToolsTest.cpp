/*
 * Checks delayed actions, named routines and actions tied to a component's lifecycle, all driven
 * by ticking a runtime by hand. Callbacks append a label to a shared list, so a test can compare
 * both which ones ran and in what order. Delays are chosen against whole frames, and the counts
 * passed to Frames matter: too few and an action has not come due, and a check made too late would
 * hide one that ran early.
 */
#include "framework/routine/BehaviourAction.h"
#include "framework/routine/BehaviourExtend.h"
#include "framework/routine/SingleRoutine.h"
#include "framework/routine/WaitForUpdate.h"

#include "engine/core/CoreTypes.h"
#include "engine/core/Error.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "tests/support/FrameStep.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Engine::SceneObject;
using Vesk::SingleRoutine;

struct Plain : Engine::Behaviour {};

class RoutineTools : public ::testing::Test {
protected:
    void SetUp() override { Engine::RegisterCoreTypes(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.Tick(TestSupport::Frame);
    }
    Engine::Runtime rt;
    std::vector<std::string> ran;
    // The callback keeps its own copy of the label but a pointer to the fixture, so it must not
    // run after the fixture is gone.
    std::function<void()> Note(std::string what) {
        return [this, what] { ran.push_back(what); };
    }
};

TEST_F(RoutineTools, DelayedActionsRunCancelAndCount) {
    SingleRoutine& runner = SingleRoutine::Ins();
    EXPECT_EQ(&SingleRoutine::Ins(), &runner);
    SceneObject* owner = SceneObject::Create("Owner");
    // With no id given, the runner picks one and returns it, counting up from "0" for this new
    // owner.
    EXPECT_EQ(runner.DealyAction(owner, "", 0.1f, Note("a")), "0");
    EXPECT_EQ(runner.DealyAction(owner, "", 0.1f, Note("b")), "1");
    runner.DealyAction(owner, "cancelled", 0.1f, Note("never"));
    runner.DealyAction(owner, "next-frame", 0, Note("zero"));
    // The last argument, false, makes the delay count real time instead of scaled time.
    runner.DealyAction(owner, "real", 0.1f, Note("real"), false);
    // From here scaled time stands still: "a" and "b" cannot come due, while "zero" needs just a
    // frame and "real" ignores the scale. Once the scale is 1 again, "a" and "b" finish in the
    // order they were filed.
    rt.GetTime().SetTimeScale(0);
    runner.CancleAction(owner, "cancelled");
    Frames(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"zero"}));  // time 0 waits one frame
    Frames(7);
    EXPECT_EQ(ran, (std::vector<std::string>{"zero", "real"}));  // real time goes on at scale 0
    rt.GetTime().SetTimeScale(1);
    Frames(7);
    EXPECT_EQ(ran, (std::vector<std::string>{"zero", "real", "a", "b"}));
    runner.CancleAction(owner, "a");  // after it ran: nothing
    EXPECT_EQ(runner.PendingCount(owner), 0u);
}

TEST_F(RoutineTools, ADuplicateIdIsRefusedBeforeAnythingStarts) {
    SingleRoutine& runner = SingleRoutine::Ins();
    SceneObject* owner = SceneObject::Create("Owner");
    runner.DealyAction(owner, "x", 0.1f, Note("first"));
    // The refused call asks for the shorter delay on purpose. Had it started before the id check
    // threw, "second" would show up in the list ahead of "first".
    EXPECT_THROW(runner.DealyAction(owner, "x", 0.05f, Note("second")), Engine::ArgumentError);
    runner.DealyAction(SceneObject::Create("Other"), "x", 0.05f, Note("other owner"));  // ids are per owner
    Frames(10);
    EXPECT_EQ(ran, (std::vector<std::string>{"other owner", "first"}));
}

TEST_F(RoutineTools, AnActionMayFileItsOwnIdAgain) {
    SingleRoutine& runner = SingleRoutine::Ins();
    SceneObject* owner = SceneObject::Create("Owner");
    int runs = 0;
    // The runner has to release the id before it calls the action, or filing "tick" from inside
    // would be refused as a duplicate. Runs one and two file again, the third does not, so five
    // frames leave the count at 3. The function refers to itself by reference and must outlive
    // those frames.
    std::function<void()> again = [&] {
        if (++runs < 3) runner.DealyAction(owner, "tick", 0, again);
    };
    runner.DealyAction(owner, "tick", 0, again);
    Frames(5);
    EXPECT_EQ(runs, 3);
}

TEST_F(RoutineTools, ADestroyedOwnersActionsNeverRun) {
    SingleRoutine& runner = SingleRoutine::Ins();
    SceneObject* owner = SceneObject::Create("Owner");
    runner.DealyAction(owner, "late", 0.05f, Note("late"));
    // A component can be an owner too. Destroying its scene object has to drop this action as
    // well, though it was due on the very next frame.
    runner.DealyAction(&owner->AddComponent<Plain>(), "", 0, Note("component"));
    SceneObject::Destroy(owner);
    Frames(10);
    EXPECT_TRUE(ran.empty());
}

TEST_F(RoutineTools, CancelAllTouchesOnlyItsOwner) {
    SingleRoutine& runner = SingleRoutine::Ins();
    SceneObject* owner = SceneObject::Create("Owner");
    runner.DealyAction(owner, "", 0.05f, Note("owned"));
    // A null owner is accepted when filing. Neither of the first two cancel calls below reaches
    // this entry, and the third removes just the one filed for owner.
    runner.DealyAction(nullptr, "", 0.05f, Note("runner's"));
    runner.CancleAllAction(nullptr);  // no owner: nothing, even for the runner's entries
    runner.CancleAllAction(&runner);
    runner.CancleAllAction(owner);
    Frames(10);
    EXPECT_EQ(ran, (std::vector<std::string>{"runner's"}));
}

// Takes one step per frame, since the first wait lets it go straight on and the second holds it
// until the next frame. The counter is held by reference, so it must live as long as the routine
// is resumed.
Engine::Routine Forever(int& steps) {
    for (;;) {
        ++steps;
        co_await Vesk::WaitForUpdate{};  // never holds
        co_await Engine::WaitForNextFrame{};
    }
}

TEST_F(RoutineTools, DelayActionAndRestart) {
    Plain& com = SceneObject::Create("C")->AddComponent<Plain>();
    // Zero delay means at once here, unlike DealyAction, where zero still waits a frame.
    Vesk::BehaviourExtend::DelayAction(com, 0, Note("now"));
    EXPECT_EQ(ran, (std::vector<std::string>{"now"}));  // within the call
    Vesk::BehaviourExtend::DelayAction(com, 0.05f, Note("later"));
    Frames(5);
    EXPECT_EQ(ran.back(), "later");

    int first = 0, second = 0;
    // A routine runs up to its first real wait without a frame being ticked, so first is already 1
    // when the same key replaces it. The second then makes one step on starting and three in the
    // three frames: 4.
    Vesk::BehaviourExtend::ReStartRoutine(com, "spin", Forever(first));
    Vesk::BehaviourExtend::ReStartRoutine(com, "spin", Forever(second));
    Frames(3);
    EXPECT_EQ(first, 1);  // stopped by the second
    EXPECT_EQ(second, 4);
    EXPECT_TRUE(Vesk::BehaviourExtend::Running("spin"));
}

TEST_F(RoutineTools, BehaviourActionAtEachMoment) {
    using Start = Vesk::BehaviourAction::StartType;
    struct Case {
        Start type;
        float delay;
        int framesAfter;  // frames after the moment until it has run
    };
    // Covers each moment with and without a delay. A delay of 0.05 must not have run after two
    // frames and must have run after the third. AtFirstFrame needs one frame even with no delay,
    // while the other moments with zero delay fire inside the call that causes them.
    for (const Case c : {Case{Start::AtFirstFrame, 0, 1}, Case{Start::WhenEnabled, 0, 0}, Case{Start::WhenEnabled, 0.05f, 3},
                         Case{Start::WhenDisabled, 0, 0}, Case{Start::WhenDisabled, 0.05f, 3},
                         Case{Start::WhenDestroyed, 0, 0}, Case{Start::WhenDestroyed, 0.05f, 3}}) {
        SceneObject* o = SceneObject::Create("A");
        // Kept inactive until type, delay and listener are set, so that the enable moment comes
        // with SetActive(true) below and finds the action fully configured.
        o->SetActive(false);
        auto& action = o->AddComponent<Vesk::BehaviourAction>();
        action.Type = c.type;
        action.Delay = c.delay;
        int runs = 0;
        action.Action().Add([&runs] { ++runs; });
        o->SetActive(true);
        if (c.type == Start::WhenDisabled) o->SetActive(false);
        // With a delay, the action comes due three frames after its object is gone, so the wait
        // cannot depend on that object being alive.
        if (c.type == Start::WhenDestroyed) SceneObject::DestroyNow(o);
        if (c.framesAfter > 0) {
            // Stops one frame short to show the action is not early, then ticks the last frame.
            Frames(c.framesAfter - 1);
            EXPECT_EQ(runs, 0) << int(c.type) << " " << c.delay;
            Frames(1);
        }
        EXPECT_EQ(runs, 1) << int(c.type) << " " << c.delay;
        // Further frames show that it ran once and does not repeat.
        Frames(5);
        EXPECT_EQ(runs, 1) << int(c.type) << " " << c.delay;
    }
}

}  // namespace
