/*
 * Checks how routines are stepped, restarted by name and tied to their behaviour, and then how
 * reference fields are filled and rotation components set. The fixture owns a runtime and one
 * Host, and Frames moves time on by whole frames. The routines defined between the tests write to
 * a log or a counter passed by reference, so each assertion reads how far they got by a given
 * frame. That also means the log or counter has to outlive every step a routine still takes.
 */
#include "engine/core/Behaviour.h"
#include "engine/core/CoreTypes.h"
#include "engine/core/Error.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "tests/support/FrameStep.h"
#include "tests/support/LogCapture.h"
#include "utility/scene/ComponentExtension.h"
#include "utility/scene/NodeExtension.h"
#include "utility/scene/ScriptExtension.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace ScriptRoutineTests {

using namespace Orlo::Extension;
using Engine::SceneObject;

class Host : public Engine::Behaviour {};

class ScriptRoutineTest : public ::testing::Test {
protected:
    // Has to stay the first member: the object is created in it, and the host is then added to
    // that object.
    Engine::Runtime runtime;
    SceneObject* object = SceneObject::Create("Host");
    Host& host = object->AddComponent<Host>();

    void Frames(int n) { runtime.RunFrames(n, TestSupport::Frame); }
};

// Yielding true goes on at once, while NextFrame gives up the rest of the frame. So "inner 1" and
// "inner 2" share a frame and "inner 3" comes one later.
StepRoutine Inner(std::vector<std::string>& log) {
    log.push_back("inner 1");
    co_yield true;
    log.push_back("inner 2");
    co_yield StepRoutine::NextFrame{};
    log.push_back("inner 3");
}

// Yielding another StepRoutine runs it to its end before "outer 2", and yielding false waits for
// the next frame just as NextFrame does.
StepRoutine Outer(std::vector<std::string>& log) {
    log.push_back("outer 1");
    co_yield Inner(log);
    log.push_back("outer 2");  // same frame as the inner routine's end
    co_yield false;
    log.push_back("outer 3");
    co_yield Engine::WaitForSeconds{0.1f};
    log.push_back("outer 4");
}

TEST_F(ScriptRoutineTest, FlattenedRoutinesRunNestedOnesAndTrueInTheSameFrame) {
    std::vector<std::string> steps;
    // The first steps are taken inside this call, before a frame has run, up to the first real
    // wait in Inner.
    EXPECT_TRUE(ScriptExtension::StartRoutineSync(host, Outer(steps)));
    EXPECT_EQ(steps, (std::vector<std::string>{"outer 1", "inner 1", "inner 2"}));  // all at once
    Frames(1);
    EXPECT_EQ(steps, (std::vector<std::string>{"outer 1", "inner 1", "inner 2", "inner 3", "outer 2"}));
    Frames(1);
    EXPECT_EQ(steps.back(), "outer 3");
    // The wait starts in the frame that logged "outer 3". Five frames fall short of it and the
    // sixth completes it.
    Frames(5);
    EXPECT_EQ(steps.back(), "outer 3");  // 0.1 s is six frames
    Frames(1);
    EXPECT_EQ(steps.back(), "outer 4");
}

// Gets through its first step and fails in the second, so the error arises on resuming and not on
// creation.
StepRoutine Thrower() {
    co_yield StepRoutine::NextFrame{};
    throw Engine::InvalidOperationError("step failed");
}

// Asks to go on at once each time, so it never hands control back by itself; without a limit in
// the driver the caller would hang.
StepRoutine Forever(int& steps) {
    while (true) {
        ++steps;
        co_yield true;
    }
}

TEST_F(ScriptRoutineTest, ARoutineThatNeverWaitsGoesOnAtTheNextFrameInsteadOfFreezing) {
    int steps = 0;
    ScriptExtension::StartRoutineSync(host, Forever(steps));
    // The starting call stops after exactly MaxStepsAtOnce steps. The rest is put off to the next
    // frame, which takes one more batch of the same size.
    EXPECT_EQ(steps, ScriptExtension::MaxStepsAtOnce);
    Frames(1);
    EXPECT_EQ(steps, 2 * ScriptExtension::MaxStepsAtOnce);
    object->SetActive(false);
    Frames(1);
    EXPECT_EQ(steps, 2 * ScriptExtension::MaxStepsAtOnce);
}

TEST_F(ScriptRoutineTest, AStepRoutineOnlyRunsWhenAdvancedAndFreesWhatItHolds) {
    std::vector<std::string> steps;
    {
        StepRoutine outer = Outer(steps);
        EXPECT_TRUE(steps.empty());
        // Outer has run up to its first yield. Inner was created there but has not begun, since a
        // StepRoutine does nothing before its first Advance; that is why "inner 1" is missing from
        // the log.
        EXPECT_TRUE(outer.Advance());  // yields Inner, never taken: freed with outer
    }
    EXPECT_EQ(steps, (std::vector<std::string>{"outer 1"}));
    StepRoutine thrower = Thrower();
    EXPECT_TRUE(thrower.Advance());
    // The exception comes out of Advance to whoever drives the routine.
    EXPECT_THROW(thrower.Advance(), Engine::InvalidOperationError);
    // A default-constructed routine holds no coroutine and counts as finished.
    EXPECT_FALSE(StepRoutine().Advance());
}

// Counts once on starting and then once a frame, so after n frames the count is n + 1.
Engine::Routine Ticker(int& ticks) {
    while (true) {
        ++ticks;
        co_await Engine::WaitForNextFrame{};
    }
}

TEST_F(ScriptRoutineTest, RestartRoutineStopsTheNamedRoutineAndStartsItAgain) {
    int ticks = 0, others = 0;
    // A callable that makes the routine is passed, not the routine itself: a coroutine that has
    // run cannot be rewound, so a restart needs a fresh one.
    const Engine::RoutineId first = ScriptExtension::StartRoutine(host, "Tick", [&] { return Ticker(ticks); });
    ScriptExtension::StartRoutine(host, "Other", [&] { return Ticker(others); });
    Frames(3);
    EXPECT_EQ(ticks, 4);
    const Engine::RoutineId second = ScriptExtension::RestartRoutine(host, "Tick");
    EXPECT_NE(first, second);
    EXPECT_FALSE(runtime.Routines().IsRunning(first));
    EXPECT_TRUE(runtime.Routines().IsRunning(second));
    // The count goes from 4 to 5 without a frame, because the new routine takes its first step
    // inside RestartRoutine.
    EXPECT_EQ(ticks, 5);
    Frames(2);
    EXPECT_EQ(ticks, 7);  // one routine, not two
    EXPECT_EQ(others, 6);

    ScriptExtension::StopRoutine(host, "Tick");
    // "Other" goes on from 6 to 8, so stopping by name leaves the other routines of the same host
    // alone.
    Frames(2);
    EXPECT_EQ(ticks, 7);
    EXPECT_EQ(others, 8);

    TestSupport::LogCapture capture;
    // The returned id tests as false when nothing was started, so callers can check it directly.
    EXPECT_FALSE(ScriptExtension::RestartRoutine(host, "Missing"));
    EXPECT_TRUE(capture.Contains("'Missing'", Engine::LogLevel::Error));

    // A name belongs to its behaviour: another one's "Tick" is unknown.
    Host& stranger = SceneObject::Create("Stranger")->AddComponent<Host>();
    EXPECT_FALSE(ScriptExtension::RestartRoutine(stranger, "Tick"));
}

class Marker : public Engine::Behaviour {};
class OtherMarker : public Engine::Behaviour {};
class Absent : public Engine::Behaviour {};
// Holds one field for each outcome of CacheAllComponents: found on its own object, found below it,
// not found, not a component, and not a reference at all.
class Cacher : public Engine::Behaviour {
public:
    Engine::Ref<Marker> m_Own;
    Engine::Ref<OtherMarker> m_Below;
    Engine::Ref<Absent> m_Missing;
    Engine::Ref<Engine::SceneObject> m_NotAComponent;
    int m_Plain = 7;
    // Lists the fields by name for the type registry. A new field has to be added here as well if
    // it is to be known by name.
    static void Describe(Engine::TypeBuilder<Cacher>& b) {
        b.Base<Engine::Behaviour>()
            .Field("m_Own", &Cacher::m_Own)
            .Field("m_Below", &Cacher::m_Below)
            .Field("m_Missing", &Cacher::m_Missing)
            .Field("m_NotAComponent", &Cacher::m_NotAComponent)
            .Field("m_Plain", &Cacher::m_Plain);
    }
};

/// A second base before the component moves the component inside the object.
struct Padding {
    virtual ~Padding() = default;
    // Zeroed, so that a reference written at the wrong offset within the object would show up
    // here.
    double m_Pad[4] = {};
};
// With Padding first, a pointer to the Behaviour part differs from one to the whole object. Field
// positions count from the whole object, so the address must be adjusted before a field is
// written.
class PaddedCacher : public Padding, public Engine::Behaviour {
public:
    Engine::Ref<Marker> m_Own;
    static void Describe(Engine::TypeBuilder<PaddedCacher>& b) {
        b.Base<Engine::Behaviour>().Field("m_Own", &PaddedCacher::m_Own);
    }
};

TEST_F(ScriptRoutineTest, CacheAllComponentsFillsReferenceFieldsFromItsObjectThenItsDescendants) {
    Engine::RegisterCoreTypes();
    Engine::RegisterType<Cacher>("ScriptRoutineTestCacher");
    Engine::RegisterType<PaddedCacher>("ScriptRoutineTestPaddedCacher");
    SceneObject* child = SceneObject::Create("Child", &object->GetTransform());
    SceneObject* grandchild = SceneObject::Create("Grandchild", &child->GetTransform());
    Marker& own = object->AddComponent<Marker>();
    // A second Marker below the first: the search has to prefer the one on the cacher's own
    // object.
    child->AddComponent<Marker>();
    OtherMarker& below = grandchild->AddComponent<OtherMarker>();
    child->SetActive(false);  // inactive descendants count
    Cacher& cacher = object->AddComponent<Cacher>();
    Absent& earlier = SceneObject::Create("Elsewhere")->AddComponent<Absent>();
    // Lies outside the hierarchy searched, and is set beforehand to show that a failed search does
    // not clear the field.
    cacher.m_Missing = &earlier;

    // Counts the fields filled, here m_Own and m_Below.
    EXPECT_EQ(ComponentExtension::CacheAllComponents(cacher), 2);
    EXPECT_EQ(cacher.m_Own.Get(), &own);  // its own object first
    EXPECT_EQ(cacher.m_Below.Get(), &below);
    EXPECT_EQ(cacher.m_Missing.Get(), &earlier);  // no match: unchanged
    EXPECT_EQ(cacher.m_NotAComponent.Get(), nullptr);
    EXPECT_EQ(cacher.m_Plain, 7);

    PaddedCacher& padded = child->AddComponent<PaddedCacher>();
    EXPECT_EQ(ComponentExtension::CacheAllComponents(padded), 1);
    EXPECT_EQ(padded.m_Own.Get(), child->GetComponent<Marker>());
    EXPECT_EQ(padded.m_Pad[0], 0.0);

    // Host, unlike the two cachers, is not registered in this test, and the call throws instead of
    // returning 0.
    EXPECT_THROW(ComponentExtension::CacheAllComponents(host), Engine::ArgumentError);
}

TEST_F(ScriptRoutineTest, RotationComponentsAreSetOneAtATimeAndKeptUnitLength) {
    Engine::Transform& parent = object->GetTransform();
    Engine::Transform& t = SceneObject::Create("Turned", &parent)->GetTransform();
    parent.SetRotation(Engine::Quat::AngleAxis(90, {0, 0, 1}));
    NodeExtension::SetLocalRotationZ(t, 1);  // (0, 0, 1, 1) from the identity, normalised
    // Normalising (0, 0, 1, 1) divides by the square root of 2, which leaves about 0.7071 in both
    // z and w: a turn of 90° about z.
    const float half = std::sqrt(0.5f);
    EXPECT_NEAR(NodeExtension::GetLocalRotationZ(t), half, 1e-6f);
    EXPECT_NEAR(NodeExtension::GetLocalRotationW(t), half, 1e-6f);
    // World: 90° from the parent and 90° of its own make 180° about z.
    EXPECT_NEAR(std::abs(NodeExtension::GetRotationZ(t)), 1.0f, 1e-5f);
    // The world rotation is already (0, 0, ±1, 0) up to rounding, so setting w to 0, and x to 0
    // next, must leave it as it is.
    NodeExtension::SetPositionX(NodeExtension::SetRotationW(t, 0), 2);
    NodeExtension::SetRotationX(t, 0);
    EXPECT_NEAR(std::abs(NodeExtension::GetRotationZ(t)), 1.0f, 1e-5f);
    EXPECT_NEAR(NodeExtension::GetRotationW(t), 0.0f, 1e-5f);
    EXPECT_NEAR(NodeExtension::GetLocalRotationY(t), 0.0f, 1e-6f);

    // Kept to show that a refused value is turned down before anything is written; a NaN let in
    // would spread to the other components on normalising.
    const Engine::Quat before = t.LocalRotation();
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        EXPECT_THROW(NodeExtension::SetRotationY(t, bad), Engine::ArgumentOutOfRangeError);
        EXPECT_THROW(NodeExtension::SetLocalRotationX(t, bad), Engine::ArgumentOutOfRangeError);
    }
    EXPECT_EQ(t.LocalRotation().z, before.z);
    EXPECT_EQ(t.LocalRotation().w, before.w);
}

}  // namespace ScriptRoutineTests
