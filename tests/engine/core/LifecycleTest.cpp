/*
 * Checks the order and timing of component hooks, and what references read once their object is
 * destroyed. Most tests build a small tree of recorders, clear the shared journal to drop the
 * creation hooks, do one thing and compare the journal with an exact list. The journal is static,
 * so it has to be emptied between steps and between tests. The last test stands apart from the
 * fixture and destroys an object from within a hook of its own component.
 */
#include "engine/core/CoreTypes.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "tests/engine/core/HookRecorder.h"

#include <gtest/gtest.h>

using namespace Engine;
using TestSupport::HookRecorder;

namespace {

class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterCoreTypes();
        // RecordFrames is registered as a field so that Instantiate carries it into copies. A
        // recorder left alone does record frame hooks, so a copy that lost the false would add
        // OnFrame to the journal.
        RegisterType<HookRecorder>("HookRecorder").Base<Behaviour>().Field("RecordFrames", &HookRecorder::RecordFrames);
        HookRecorder::Journal().clear();
    }
    std::vector<std::string>& J() { return HookRecorder::Journal(); }
    SceneObject* Make(const std::string& name, Transform* parent = nullptr, bool frames = false) {
        SceneObject* o = SceneObject::Create(name, parent);
        o->AddComponent<HookRecorder>().RecordFrames = frames;
        return o;
    }
    Runtime rt;
};

using Journal = std::vector<std::string>;

TEST_F(Lifecycle, InstantiatedTreeCreatesEverythingBeforeAnyFirstFrame) {
    auto proto = SceneObject::CreateDetached("A");
    proto->AddComponent<HookRecorder>().RecordFrames = false;
    auto child = SceneObject::CreateDetached("B");
    child->AddComponent<HookRecorder>().RecordFrames = false;
    proto->AdoptChild(std::move(child));
    EXPECT_TRUE(J().empty()) << "detached prototypes get no hooks";

    Instantiate(*proto);
    EXPECT_EQ(J(), (Journal{"A.OnCreate", "B.OnCreate", "A.OnEnable", "B.OnEnable"}));
    rt.Tick(0.01f);
    // The journal was not cleared before the tick, so the list still starts with the four creation
    // hooks.
    EXPECT_EQ(J(), (Journal{"A.OnCreate", "B.OnCreate", "A.OnEnable", "B.OnEnable", "A.OnFirstFrame",
                            "B.OnFirstFrame"}));
}

TEST_F(Lifecycle, FirstFrameRunsBeforeTheFirstFrameAndPhysicsHooks) {
    Make("A", nullptr, true);
    J().clear();
    // A tick of 0.02 is long enough for one physics step. The first tick of 0.01 in the other
    // tests brings none, which is why their lists lack OnPhysicsStep.
    rt.Tick(0.02f);
    EXPECT_EQ(J(), (Journal{"A.OnFirstFrame", "A.OnPhysicsStep", "A.OnFrame"}));
}

TEST_F(Lifecycle, InactiveAndDisabledGetNoHooks) {
    struct Case {
        const char* name;
        bool objectActive;
        bool parentActive;
        bool enabled;
        Journal expected;
    };
    const Case cases[] = {
        {"active", true, true, true, {"X.OnFirstFrame", "X.OnFrame"}},
        {"inactive self", false, true, true, {}},
        {"inactive parent", true, false, true, {}},
        {"disabled", true, true, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* parent = SceneObject::Create("P");
        parent->SetActive(c.parentActive);
        SceneObject* x = SceneObject::Create("X", &parent->GetTransform());
        x->SetActive(c.objectActive);
        auto& rec = x->AddComponent<HookRecorder>();
        rec.SetEnabled(c.enabled);
        // Drops the hooks of the setup above, where the component was added before it was
        // disabled, so that only the tick is compared.
        J().clear();
        rt.Tick(0.01f);
        EXPECT_EQ(J(), c.expected);
        // Removes X along with its parent, or its hooks would show up in the journal of the next
        // case.
        SceneObject::DestroyNow(parent);
    }
}

TEST_F(Lifecycle, EnableHooksFollowAncestorActivation) {
    SceneObject* root = SceneObject::Create("R");
    SceneObject* mid = SceneObject::Create("M", &root->GetTransform());
    Make("L", &mid->GetTransform());
    J().clear();

    struct Step {
        SceneObject* target;
        bool active;
        Journal expected;
    };
    // Each step starts from the state the one before it left, so the rows cannot be reordered. L
    // gets a hook only when "R and M both active" changes: true to false in the first row, back to
    // true in the last.
    const Step steps[] = {
        {root, false, {"L.OnDisable"}},
        {mid, false, {}},  // already inactive in hierarchy
        {root, true, {}},  // mid still inactive
        {mid, true, {"L.OnEnable"}},
    };
    for (const Step& s : steps) {
        J().clear();
        s.target->SetActive(s.active);
        EXPECT_EQ(J(), s.expected) << s.target->Name() << " -> " << s.active;
    }
}

// OnCreate is held back while an ancestor is inactive and runs once, at the first activation.
// Later activations bring only OnEnable.
TEST_F(Lifecycle, CreationWaitsForFirstActivation) {
    SceneObject* parent = SceneObject::Create("P");
    parent->SetActive(false);
    Make("C", &parent->GetTransform());
    EXPECT_TRUE(J().empty());
    parent->SetActive(true);
    EXPECT_EQ(J(), (Journal{"C.OnCreate", "C.OnEnable"}));
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(J(), (Journal{"C.OnCreate", "C.OnEnable", "C.OnDisable", "C.OnEnable"}));
}

TEST_F(Lifecycle, DestroyIsDeferredAndDestroyNowIsImmediate) {
    struct Case {
        bool now;
        Journal atCall;
        Journal afterFrame;
    };
    // Both ways give the same four hooks, parent before child, with every OnDisable ahead of the
    // first OnDestroy. Only the moment differs: within the call, or in the next tick.
    const Case cases[] = {
        {false, {}, {"P.OnDisable", "C.OnDisable", "P.OnDestroy", "C.OnDestroy"}},
        {true, {"P.OnDisable", "C.OnDisable", "P.OnDestroy", "C.OnDestroy"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now ? "DestroyNow" : "Destroy");
        SceneObject* p = Make("P");
        SceneObject* child = Make("C", &p->GetTransform());
        Ref<SceneObject> refP(p), refC(child);
        Ref<HookRecorder> refB(child->GetComponent<HookRecorder>());
        J().clear();
        if (c.now)
            SceneObject::DestroyNow(p);
        else
            SceneObject::Destroy(p);
        // With the deferred Destroy no hook has run yet at this point, so a Ref goes by the mark
        // for destroy and not by whether the object has been freed.
        EXPECT_FALSE(refP) << "a ref reads null at once";
        EXPECT_FALSE(refC) << "children go with their parent";
        EXPECT_FALSE(refB);
        EXPECT_EQ(J(), c.atCall);
        J().clear();
        rt.Tick(0.01f);
        EXPECT_EQ(J(), c.afterFrame);
        EXPECT_EQ(rt.ActiveScene().Find("P"), nullptr);
    }
}

TEST_F(Lifecycle, DestroyedObjectGetsNoMoreFrameHooksThatFrame) {
    SceneObject* o = Make("A", nullptr, true);
    // Gets OnFirstFrame out of the way, so the second tick could only add frame hooks, and must
    // not.
    rt.Tick(0.01f);
    J().clear();
    SceneObject::Destroy(o);
    rt.Tick(0.01f);
    EXPECT_EQ(J(), (Journal{"A.OnDisable", "A.OnDestroy"}));
}

TEST_F(Lifecycle, PersistentObjectsSurviveASceneClear) {
    SceneObject* keep = Make("Keep");
    SceneObject* drop = Make("Drop");
    SceneObject::KeepAcrossLoads(keep);
    Ref<SceneObject> k(keep), d(drop);
    rt.ClearScene();
    EXPECT_TRUE(k);
    EXPECT_TRUE(k->IsPersistent());
    EXPECT_FALSE(d);
}

TEST_F(Lifecycle, RefIsNullForStaleHandlesAndThrowsOnUse) {
    Ref<SceneObject> r(SceneObject::Create("A"));
    SceneObject::DestroyNow(r.Get());
    SceneObject* reused = SceneObject::Create("B");  // may take the freed slot
    EXPECT_FALSE(r);
    // Even if B sits in the slot A had, the old reference must not compare equal to a new one.
    EXPECT_NE(Ref<SceneObject>(reused), r);
    EXPECT_THROW(r->Name(), InvalidOperationError);
}

TEST_F(Lifecycle, LayersOutsideTheRangeAreRejected) {
    SceneObject* o = SceneObject::Create("A");
    for (int bad : {-1, 32, 1000}) EXPECT_THROW(o->SetLayer(bad), ArgumentOutOfRangeError) << bad;
    o->SetLayer(31);
    EXPECT_EQ(o->Layer(), 31);
}

TEST_F(Lifecycle, ReparentingKeepsWorldPlacementOnRequest) {
    SceneObject* a = SceneObject::Create("A");
    a->GetTransform().SetPosition({10, 0, 0});
    SceneObject* b = SceneObject::Create("B");
    b->GetTransform().SetPosition({1, 2, 3});
    b->GetTransform().SetParent(&a->GetTransform(), true);
    EXPECT_EQ(b->GetTransform().Position(), Vec3(1, 2, 3));
    // Keeping the world position means a new local one: (1, 2, 3) less the parent's (10, 0, 0) is
    // (-9, 2, 3).
    EXPECT_EQ(b->GetTransform().LocalPosition(), Vec3(-9, 2, 3));
    b->GetTransform().SetParent(nullptr, false);
    // With false the local position is kept instead, and without a parent it becomes the world
    // position.
    EXPECT_EQ(b->GetTransform().Position(), Vec3(-9, 2, 3));
    EXPECT_THROW(a->GetTransform().SetParent(&a->GetTransform()), ArgumentError);
}

}  // namespace

namespace {

// Destroys its owner from OnDisable, which re-enters the destruction while the component itself is
// being destroyed.
struct TakesItsObjectAlong : Behaviour {
    void OnDisable() override { SceneObject::DestroyNow(&Owner()); }
};

TEST(LifecycleHooks, AHookThatDestroysTheOwnerDuringAComponentDestroyIsSafe) {
    Runtime rt;
    SceneObject* o = SceneObject::Create("O");
    auto& b = o->AddComponent<TakesItsObjectAlong>();
    Ref<SceneObject> ref(o);
    SceneObject::DestroyNow(&b);
    // Both o and b may dangle after the call, so the outcome is read through the Ref and a search
    // by name.
    EXPECT_FALSE(ref);
    EXPECT_EQ(rt.ActiveScene().Find("O"), nullptr);
}

}  // namespace
