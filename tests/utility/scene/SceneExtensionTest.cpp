/*
 * Checks helpers for layers, hierarchy walks, transforms and routines against one small tree, A
 * above B above C, which the fixture builds anew for each test. Most checks act on C or on A, so
 * that a result has to pass through the level between. The routine tests attach a Host behaviour,
 * queue callbacks on it and then drive time by hand with RunFrames. Where a helper reports bad
 * input through the log, a LogCapture is set up before the call.
 */
#include "engine/core/Error.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "tests/support/FrameStep.h"
#include "tests/support/LogCapture.h"
#include "utility/scene/LayerMaskExtension.h"
#include "utility/scene/NodeExtension.h"
#include "utility/scene/SceneObjectExtension.h"
#include "utility/scene/ScriptExtension.h"

#include <gtest/gtest.h>

#include <cmath>

namespace SceneExtensionTests {

using namespace Orlo::Extension;
using Engine::SceneObject;
using Engine::Vec3;

class SceneExtensionTest : public ::testing::Test {
protected:
    // Members are built in the order they are declared, so the runtime has to stay above the
    // objects that are created in it.
    Engine::Runtime runtime;
    SceneObject* a = SceneObject::Create("A");
    SceneObject* b = SceneObject::Create("B", &a->GetTransform());
    SceneObject* c = SceneObject::Create("C", &b->GetTransform());
};

TEST_F(SceneExtensionTest, LayerIndexesAreZeroToThirtyOneAndNothingElseIsTaken) {
    struct Case {
        LayerIndex Index;
        bool Taken;
    };
    const Case cases[] = {{0, true}, {5, true}, {31, true}, {32, false}, {33, false}, {0xffffffffu, false}};
    for (const Case& k : cases) {
        // Put back to 3 before each case, so that a refused index can be seen to have changed
        // nothing.
        c->SetLayer(3);
        if (k.Taken) {
            SceneObjectExtension::SetLayer(*c, k.Index);
            EXPECT_EQ(c->Layer(), static_cast<int>(k.Index));
        } else {
            EXPECT_THROW(SceneObjectExtension::SetLayer(*c, k.Index), Engine::ArgumentOutOfRangeError) << k.Index;
            // Started at the root, so the check below also shows that no descendant was changed
            // before the throw.
            EXPECT_THROW(SceneObjectExtension::SetLayerRecursion(*a, k.Index), Engine::ArgumentOutOfRangeError);
            EXPECT_EQ(c->Layer(), 3);
        }
    }
    // Bits 1 and 2 are set and the answer is 2: the highest set bit wins.
    EXPECT_EQ(LayerMaskExtension::GetLayerIndex(0b0110), 2u);
    EXPECT_EQ(LayerMaskExtension::GetLayerIndex(0x80000000u), 31u);
    TestSupport::LogCapture log;
    EXPECT_EQ(LayerMaskExtension::GetLayerIndex(0), std::nullopt);
    EXPECT_TRUE(log.Contains("Get LayerMask Index Error", Engine::LogLevel::Error));
    // A mask without bits names no layer, so the setter returns false and leaves the layer alone.
    EXPECT_FALSE(SceneObjectExtension::SetLayerByMask(*c, 0));
    EXPECT_EQ(c->Layer(), 3);
    EXPECT_TRUE(SceneObjectExtension::SetLayerRecursionByMask(*a, 1u << 9));
    EXPECT_EQ(c->Layer(), 9);
    EXPECT_TRUE(SceneObjectExtension::ContainLayer(*c, 1u << 9));
    // Layer 9 is in the first mask but not in the second, which covers 0 to 7. ContainLayers needs
    // a match in both, ContainOneOfLayers in one.
    const std::uint32_t masks[] = {1u << 9, 0xffu};
    EXPECT_FALSE(SceneObjectExtension::ContainLayers(*c, masks));
    EXPECT_TRUE(SceneObjectExtension::ContainOneOfLayers(*c, masks));
}

TEST_F(SceneExtensionTest, PathsDepthsAndSearchesWalkTheHierarchy) {
    EXPECT_EQ(NodeExtension::Path(c->GetTransform()), "/A/B/C");
    // The root has depth 0, which makes B 1 and C 2.
    EXPECT_EQ(SceneObjectExtension::Depth(*c), 2);
    EXPECT_EQ(&SceneObjectExtension::Root(*c), a);
    EXPECT_EQ(NodeExtension::FindInAllChild(a->GetTransform(), "C"), &c->GetTransform());
    // C stays active itself but has an inactive parent. The exact search then passes it over, and
    // the fuzzy one finds it because its last argument lets inactive objects in.
    b->SetActive(false);
    EXPECT_EQ(NodeExtension::FindInAllChild(a->GetTransform(), "C"), nullptr);
    EXPECT_EQ(NodeExtension::FindInAllChildFuzzy(a->GetTransform(), "C", true), &c->GetTransform());
    // One object is made for each part of the path, returned from the outermost to the innermost,
    // so made[2] is Z.
    const auto made = SceneObjectExtension::CreateChild(*a, "X/Y/Z");
    ASSERT_EQ(made.size(), 3u);
    EXPECT_EQ(SceneObjectExtension::Path(*made[2]), "/A/X/Y/Z");
    // An empty path still gives one child, not an empty list.
    EXPECT_EQ(SceneObjectExtension::CreateChild(*a, "").size(), 1u);
}

TEST_F(SceneExtensionTest, CounteractLocalScaleUndoesAncestorsAndRefusesZeroScales) {
    b->GetTransform().SetLocalScale({2, 2, 2});
    a->GetTransform().SetLocalScale({0.5f, 4, 1});
    // The ancestors multiply to (0.5 * 2, 4 * 2, 1 * 2) = (1, 8, 2), and the answer is the inverse
    // of each axis.
    EXPECT_EQ(NodeExtension::CounteractLocalScale(c->GetTransform()), (Vec3{1, 0.125f, 0.5f}));
    // Only x and z are spoiled. The y axis still has 4 * 2 = 8 and must be undone as usual, so
    // each axis is judged by itself.
    b->GetTransform().SetLocalScale({0, 2, std::numeric_limits<float>::quiet_NaN()});
    TestSupport::LogCapture log;
    const Vec3 s = NodeExtension::CounteractLocalScale(c->GetTransform(), {3, 3, 3});
    EXPECT_EQ(s.x, 3);  // cannot be undone: kept as asked, never infinite
    EXPECT_FLOAT_EQ(s.y, 3.0f / 8);
    EXPECT_EQ(s.z, 3);
    EXPECT_TRUE(log.Contains("zero or non-finite", Engine::LogLevel::Warning));
}

TEST_F(SceneExtensionTest, UpdateChildReusesChildrenCopiesTheFirstAndHidesTheRest) {
    for (int i = 0; i < 2; ++i) SceneObject::Create("Item", &c->GetTransform());
    std::vector<int> updated;
    // Two children exist and five are wanted, so three are added; the callback gets the indexes in
    // ascending order, for old and new children alike.
    NodeExtension::UpdateChild(c->GetTransform(), 5, [&](int i, Engine::Transform&) { updated.push_back(i); });
    EXPECT_EQ(updated, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(c->GetTransform().ChildCount(), 5);
    // An empty callback is allowed. The surplus children are deactivated but kept, which is why
    // index 4 can still be read below.
    NodeExtension::UpdateChild(c->GetTransform(), 1, {});
    EXPECT_TRUE(c->GetTransform().GetChild(0).Owner().ActiveSelf());
    EXPECT_FALSE(c->GetTransform().GetChild(4).Owner().ActiveSelf());
}

TEST_F(SceneExtensionTest, OneComponentSettersKeepTheOthers) {
    Engine::Transform& t = c->GetTransform();
    NodeExtension::SetLocalScale(t, Vec3{1, 2, 3});
    NodeExtension::SetLocalScaleY(t, 5);
    EXPECT_EQ(t.LocalScale(), (Vec3{1, 5, 3}));
    // The setters return the transform, so calls can be chained; the inner one runs first.
    NodeExtension::SetPositionX(NodeExtension::SetPositionZ(t, 4), 7);
    EXPECT_EQ(t.Position(), (Vec3{7, 0, 4}));
    NodeExtension::SetLocalEulerAnglesZ(t, 30);
    // Compared with a tolerance, because the angle goes through a rotation and back.
    EXPECT_NEAR(t.LocalEulerAngles().z, 30, 1e-3f);
    NodeExtension::ResetLocal(t);
    EXPECT_EQ(t.LocalScale(), Vec3::One());
    EXPECT_EQ(NodeExtension::GetLocalPositionX(t), 0);
}

// An empty behaviour whose one purpose is to own the routines started on it.
class Host : public Engine::Behaviour {};

TEST_F(SceneExtensionTest, ScriptCallsRunOnTheirFramesAndStopWithTheirBehaviour) {
    auto& host = a->AddComponent<Host>();
    int next = 0, until = 0, delayed = 0, when = 0;
    bool ready = false;
    // The count of 3 means one call on each of three successive frames, not one call after three
    // frames.
    ScriptExtension::ExecuteNextFrame(host, [&] { ++next; }, 3);
    ScriptExtension::ExecuteUntil(host, [&] { ++until; }, [] { return true; });
    ScriptExtension::ExecuteDelay(host, [&] { ++delayed; }, 0.5f);
    ScriptExtension::ExecuteWhen(host, [&] { ++when; }, [&] { return ready; });
    EXPECT_EQ(until, 0);  // already true: the action never runs
    runtime.RunFrames(3, TestSupport::Frame);
    EXPECT_EQ(next, 3);
    EXPECT_EQ(when, 0);
    // The condition is polled as frames run, so the action follows on the next frame and not at
    // this assignment.
    ready = true;
    runtime.RunFrames(1, TestSupport::Frame);
    EXPECT_EQ(when, 1);
    EXPECT_EQ(delayed, 0);
    // Deactivating the owner drops the pending delay: sixty more frames would outlast its 0.5 s,
    // yet the action does not run.
    a->SetActive(false);
    runtime.RunFrames(60, TestSupport::Frame);
    EXPECT_EQ(delayed, 0);
    EXPECT_EQ(next, 3);
}

TEST_F(SceneExtensionTest, CoRunsANestedRoutineToItsEnd) {
    auto& host = b->AddComponent<Host>();
    int steps = 0;
    ScriptExtension::Co(host, [&]() -> Engine::Routine {
        return ScriptExtension::ExecuteNextFrameRoutine([&] { ++steps; }, 2);
    });
    // More frames than the two the nested routine needs, so a step too many would show up in the
    // count.
    runtime.RunFrames(5, TestSupport::Frame);
    EXPECT_EQ(steps, 2);
}

}  // namespace SceneExtensionTests
