/*
 * Makes behaviour hooks destroy, deactivate, move or create objects while the engine is in the
 * middle of a walk, and checks that each probe's life stays valid. LifeProbe calls a test's action
 * from its hooks and keeps a story of them in a static list, which tests that read it clear first.
 * Most tests put the Runtime in an inner block, so that its end runs the last hooks before the
 * final check that no probe is left alive.
 */
#include "engine/core/Error.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "tests/engine/core/LifeProbe.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Engine;
using TestSupport::LifeProbe;
using ProbeHook = LifeProbe::Hook;

namespace {

/// Every life told so far is a valid one; with `ended`, every probe has been freed too.
void ExpectValidLives(bool ended) {
    // Check answers with text that is empty for a valid life, so a failed expectation prints what
    // it returned.
    for (const LifeProbe::Story& s : LifeProbe::Stories()) EXPECT_EQ(LifeProbe::Check(s, ended), "");
    if (ended) {
        EXPECT_EQ(LifeProbe::Alive(), 0);
    }
}

// Looks the object up afresh, since a harm may have freed it. The cast is unchecked, so pass only
// handles taken from a SceneObject.
SceneObject* Find(ObjectHandle h) { return static_cast<SceneObject*>(Object::ResolveAny(h)); }

/// P { X { C }, S }, a probe on each; the probe that does harm goes on X.
struct Family {
    // Handles rather than pointers: these outlive the objects, and the harms and triggers resolve
    // them when they need them.
    ObjectHandle P, X, C, S;
};

Family MakeFamily(bool active) {
    SceneObject* p = SceneObject::Create("P");
    // Done before the children exist, so an inactive family's probes are added under an inactive
    // parent and wait for P to be activated.
    if (!active) p->SetActive(false);
    SceneObject* x = SceneObject::Create("X", &p->GetTransform());
    SceneObject* c = SceneObject::Create("C", &x->GetTransform());
    SceneObject* s = SceneObject::Create("S", &p->GetTransform());
    for (SceneObject* o : {p, x, c, s}) o->AddComponent<LifeProbe>();
    return {p->Handle(), x->Handle(), c->Handle(), s->Handle()};
}

struct Harm {
    const char* name;
    std::function<void(const Family&, LifeProbe&)> act;
};

// The acts get the family and the probe as arguments and capture nothing, so one static table
// serves all the runs.
const std::vector<Harm>& Harms() {
    static const std::vector<Harm> harms = {
        {"destroys its object now", [](const Family& f, LifeProbe&) { SceneObject::DestroyNow(Find(f.X)); }},
        {"destroys its parent now", [](const Family& f, LifeProbe&) { SceneObject::DestroyNow(Find(f.P)); }},
        {"destroys its child now", [](const Family& f, LifeProbe&) { SceneObject::DestroyNow(Find(f.C)); }},
        {"destroys its sibling now", [](const Family& f, LifeProbe&) { SceneObject::DestroyNow(Find(f.S)); }},
        {"destroys itself now", [](const Family&, LifeProbe& self) { SceneObject::DestroyNow(&self); }},
        {"destroys its object later", [](const Family& f, LifeProbe&) { SceneObject::Destroy(Find(f.X)); }},
        {"deactivates its parent",
         [](const Family& f, LifeProbe&) {
             // P may already be gone when the hook runs, and a member call needs a live object.
             if (SceneObject* p = Find(f.P)) p->SetActive(false);
         }},
        {"clears the scene", [](const Family&, LifeProbe&) { Runtime::Get().ClearScene(); }},
    };
    return harms;
}

struct Trigger {
    const char* name;
    // The hook in which the harm strikes; `fire` must make the engine call it on the probe on X.
    ProbeHook hook;
    bool familyActive;
    // False: the harmful probe is added before `fire`; true: `fire` adds it.
    bool firesOnAdd;
    std::function<void(const Family&, const LifeProbe::Action&, Runtime&)> fire;
};

// The probe has to be armed from its construction: on an active object OnCreate and OnEnable run
// inside AddComponent, which leaves no time to arm it afterwards.
void AddArmed(const Family& f, const LifeProbe::Action& act) { Find(f.X)->AddComponent<LifeProbe>(act); }

const std::vector<Trigger>& Triggers() {
    // Each frame of 0.02 s holds one physics step, so this reaches the first-frame, physics, frame
    // and late-frame hooks alike.
    auto tick = [](const Family&, const LifeProbe::Action&, Runtime& rt) { rt.RunFrames(2, 0.02f); };
    auto activate = [](const Family& f, const LifeProbe::Action& act, Runtime&) {
        // Added while P is still inactive, so that OnCreate and OnEnable come from the SetActive
        // call below and not from AddComponent.
        AddArmed(f, act);
        Find(f.P)->SetActive(true);
    };
    auto destroyNowX = [](const Family& f, const LifeProbe::Action&, Runtime&) { SceneObject::DestroyNow(Find(f.X)); };
    // Reaches X's probe through the walk down from P, where destroying X directly would start at X
    // itself.
    auto destroyNowP = [](const Family& f, const LifeProbe::Action&, Runtime&) { SceneObject::DestroyNow(Find(f.P)); };
    auto destroyLaterX = [](const Family& f, const LifeProbe::Action&, Runtime& rt) {
        SceneObject::Destroy(Find(f.X));
        // Destroy leaves the work to the end of the frame, so a tick is needed before the hooks
        // run.
        rt.Tick(0.02f);
    };
    auto clear = [](const Family&, const LifeProbe::Action&, Runtime& rt) { rt.ClearScene(); };
    auto addNow = [](const Family& f, const LifeProbe::Action& act, Runtime&) { AddArmed(f, act); };
    static const std::vector<Trigger> triggers = {
        {"OnCreate from AddComponent", ProbeHook::Create, true, true, addNow},
        {"OnCreate from SetActive", ProbeHook::Create, false, true, activate},
        {"OnEnable from AddComponent", ProbeHook::Enable, true, true, addNow},
        {"OnEnable from SetActive", ProbeHook::Enable, false, true, activate},
        {"OnEnable from SetEnabled", ProbeHook::Enable, true, false,
         [](const Family& f, const LifeProbe::Action&, Runtime&) {
             // X also carries the plain probe from MakeFamily; a set `Act` marks the harmful one.
             for (LifeProbe* probe : Find(f.X)->GetComponents<LifeProbe>())
                 if (probe->Act) {
                     // Adding the probe has already enabled it once, unarmed and so without harm.
                     // It is switched off, armed and switched on again, so that the harm strikes
                     // in the OnEnable that SetEnabled causes.
                     probe->SetEnabled(false);
                     probe->Armed = true;
                     probe->SetEnabled(true);
                 }
         }},
        {"OnFirstFrame", ProbeHook::FirstFrame, true, false, tick},
        {"OnPhysicsStep", ProbeHook::PhysicsStep, true, false, tick},
        {"OnFrame", ProbeHook::Frame, true, false, tick},
        {"OnLateFrame", ProbeHook::LateFrame, true, false, tick},
        {"OnDisable from SetActive", ProbeHook::Disable, true, false,
         [](const Family& f, const LifeProbe::Action&, Runtime&) { Find(f.X)->SetActive(false); }},
        {"OnDisable from SetEnabled", ProbeHook::Disable, true, false,
         [](const Family& f, const LifeProbe::Action&, Runtime&) {
             for (LifeProbe* probe : Find(f.X)->GetComponents<LifeProbe>())
                 if (probe->Act) probe->SetEnabled(false);
         }},
        {"OnDisable from DestroyNow", ProbeHook::Disable, true, false, destroyNowX},
        {"OnDisable from a parent's DestroyNow", ProbeHook::Disable, true, false, destroyNowP},
        {"OnDisable from Destroy", ProbeHook::Disable, true, false, destroyLaterX},
        {"OnDestroy from DestroyNow", ProbeHook::Destroy, true, false, destroyNowX},
        {"OnDestroy from a parent's DestroyNow", ProbeHook::Destroy, true, false, destroyNowP},
        {"OnDestroy from Destroy", ProbeHook::Destroy, true, false, destroyLaterX},
        {"OnDestroy from ClearScene", ProbeHook::Destroy, true, false, clear},
    };
    return triggers;
}

// Every hook, made to destroy or deactivate what the engine is walking at that moment:
// nothing freed is touched (the sanitizer build checks), and every life stays whole.
TEST(HookSafety, EveryHookMayDestroyItsFamily) {
    for (const Trigger& t : Triggers()) {
        // Each trigger meets each harm, 18 x 8 = 144 runs, each in a fresh runtime with a fresh
        // family.
        for (const Harm& harm : Harms()) {
            SCOPED_TRACE(std::string(t.name) + ", " + harm.name);
            LifeProbe::Stories().clear();
            // Declared outside the runtime's block because the action may still run while the
            // runtime ends, and because it is read after that.
            bool harmed = false;
            {
                Runtime rt;
                const Family f = MakeFamily(t.familyActive);
                const LifeProbe::Action act = [&, hook = t.hook](LifeProbe& self, ProbeHook h) {
                    if (h != hook || !self.Armed || harmed) return;
                    // Set before the harm, which can run further hooks of the same probe and so
                    // come back into this action. Nothing follows the harm, because `self` may be
                    // freed by then.
                    harmed = true;
                    harm.act(f, self);
                };
                if (!t.firesOnAdd) {
                    // A running object for the hooks that end a life; the enable trigger arms it itself.
                    Find(f.X)->AddComponent<LifeProbe>(act, false);
                    if (t.hook == ProbeHook::Disable || t.hook == ProbeHook::Destroy) rt.Tick(0.02f);
                    // For the first-frame and per-frame hooks no tick has run yet, so the hook to
                    // be hit still lies ahead when the probe is armed.
                    if (t.hook != ProbeHook::Enable)
                        for (LifeProbe* probe : Find(f.X)->GetComponents<LifeProbe>()) probe->Armed = true;
                }
                t.fire(f, act, rt);
                // Gives a deferred Destroy time to finish and lets the survivors run on before
                // their lives are checked.
                rt.RunFrames(2, 0.02f);
                ExpectValidLives(false);
            }
            // Without this a trigger that never reached its hook would pass, having tested
            // nothing.
            EXPECT_TRUE(harmed) << "the hook never ran";
            ExpectValidLives(true);
        }
    }
}

// What a destroy hook of P makes under P, the dying object.
struct Making {
    const char* name;
    // Returns what was made as a plain Object, so that one Ref<Object> check serves objects and
    // components alike.
    std::function<Object*(SceneObject& dying)> make;
};

const std::vector<Making>& Makings() {
    static const std::vector<Making> makings = {
        {"a child",
         [](SceneObject& p) -> Object* {
             return &SceneObject::Create("New", &p.GetTransform())->AddComponent<LifeProbe>();
         }},
        {"a component", [](SceneObject& p) -> Object* { return &p.AddComponent<LifeProbe>(); }},
        {"a copy",
         [](SceneObject& p) -> Object* {
             // The prototype carries a probe too, so this way of making can add more than one
             // story. That is why the test asks for at least two.
             auto proto = SceneObject::CreateDetached("New");
             proto->AddComponent<LifeProbe>();
             return Instantiate(*proto, &p.GetTransform());
         }},
        {"an adopted child",
         [](SceneObject& p) -> Object* {
             auto child = SceneObject::CreateDetached("New");
             // The reference is taken before the child is moved into AdoptChild, since `child`
             // can't be used to reach it afterwards.
             auto& probe = child->AddComponent<LifeProbe>();
             p.AdoptChild(std::move(child));
             return &probe;
         }},
    };
    return makings;
}

// One rule: what is made under an object waiting for destroy is gone from the start and
// never starts, so it needs no OnDisable or OnDestroy either.
TEST(HookSafety, WhatADestroyHookMakesUnderItsDyingObjectNeverStarts) {
    // Two hooks, two ways to destroy and four ways to make something give 16 runs.
    for (ProbeHook in : {ProbeHook::Disable, ProbeHook::Destroy}) {
        for (bool now : {true, false}) {
            for (const Making& m : Makings()) {
                SCOPED_TRACE(std::string(m.name) + " in " + LifeProbe::HookName(in) + (now ? ", DestroyNow" : ", Destroy"));
                LifeProbe::Stories().clear();
                bool made = false, readNull = false;
                {
                    Runtime rt;
                    SceneObject* p = SceneObject::Create("P");
                    p->AddComponent<LifeProbe>([&, in](LifeProbe& self, ProbeHook h) {
                        if (h != in || made) return;
                        made = true;
                        // Asked inside the hook, while P is still being destroyed: the Ref must
                        // read null although the thing was made a moment ago.
                        Ref<Object> thing = m.make(self.Owner());
                        readNull = !thing;
                    });
                    if (now) SceneObject::DestroyNow(p);
                    else SceneObject::Destroy(p);
                    // Carries out the deferred Destroy. After DestroyNow there is nothing left to
                    // do, so the same checks hold for both ways.
                    rt.Tick(0.02f);
                    EXPECT_TRUE(made);
                    EXPECT_TRUE(readNull) << "a Ref to what was made reads null at once";
                    EXPECT_EQ(rt.ActiveScene().Find("P"), nullptr);
                    EXPECT_EQ(LifeProbe::Alive(), 0) << "it went with its object";
                    // Story 0 belongs to P's own probe and the rest to what the hook made. The
                    // size check keeps the loop below from passing on an empty range.
                    ASSERT_GE(LifeProbe::Stories().size(), 2u);
                    for (std::size_t i = 1; i < LifeProbe::Stories().size(); ++i)
                        EXPECT_TRUE(LifeProbe::Stories()[i].Hooks.empty()) << "it never started";
                }
                ExpectValidLives(true);
            }
        }
    }
}

// The other rule: an object moved out of a dying parent is rescued and lives on with its
// hooks; one moved into a dying parent goes with it, hooks and all.
TEST(HookSafety, AChildMovedOutOfADyingParentLivesOn) {
    struct Case {
        const char* name;
        ProbeHook in;  // the parent's hook that moves the child; Create: between Destroy and the frame end
        bool now;
        bool toOtherParent;
    };
    const Case cases[] = {
        {"in OnDisable of DestroyNow, to the root", ProbeHook::Disable, true, false},
        {"in OnDestroy of DestroyNow, to the root", ProbeHook::Destroy, true, false},
        {"in OnDisable of Destroy, to another parent", ProbeHook::Disable, false, true},
        {"in OnDestroy of DestroyNow, to another parent", ProbeHook::Destroy, true, true},
        {"before the frame ends, to the root", ProbeHook::Create, false, false},
        {"before the frame ends, to another parent", ProbeHook::Create, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LifeProbe::Stories().clear();
        {
            Runtime rt;
            SceneObject* other = SceneObject::Create("Other");
            SceneObject* p = SceneObject::Create("P");
            SceneObject* child = SceneObject::Create("C", &p->GetTransform());
            SceneObject* grandchild = SceneObject::Create("G", &child->GetTransform());
            // A null parent moves the child to the root of the scene.
            Transform* to = c.toOtherParent ? &other->GetTransform() : nullptr;
            // Added before the other two probes, so story 0 is P's, story 1 the child's and story
            // 2 the grandchild's.
            p->AddComponent<LifeProbe>([&](LifeProbe&, ProbeHook h) {
                if (h == c.in && c.in != ProbeHook::Create) child->GetTransform().SetParent(to);
            });
            auto& kept = child->AddComponent<LifeProbe>();
            auto& keptBelow = grandchild->AddComponent<LifeProbe>();
            // Starts all three probes first, so that the rescue is tried on objects that are
            // already running.
            rt.Tick(0.02f);
            // DestroyNow runs P's hooks, and with them the move, inside this call. Destroy waits
            // for the end of the frame, which leaves room for the move two statements below.
            if (c.now) SceneObject::DestroyNow(p);
            else SceneObject::Destroy(p);
            if (c.in == ProbeHook::Create) child->GetTransform().SetParent(to);
            rt.RunFrames(2, 0.02f);

            Ref<SceneObject> ref(child);
            // An ASSERT, because `kept` and `keptBelow` are read further down and refer to nothing
            // if the child is gone.
            ASSERT_TRUE(ref) << "the rescued child is alive";
            EXPECT_TRUE(Ref<SceneObject>(grandchild)) << "and so is its subtree";
            EXPECT_EQ(rt.ActiveScene().Find("C"), child);
            EXPECT_EQ(rt.ActiveScene().Find("P"), nullptr);
            EXPECT_TRUE(kept.IsActiveAndEnabled());
            EXPECT_TRUE(keptBelow.IsActiveAndEnabled());
            const auto& hooks = LifeProbe::Stories()[1].Hooks;
            EXPECT_EQ(hooks.back(), ProbeHook::LateFrame) << "it still gets its frame hooks";
            ExpectValidLives(false);
        }
        ExpectValidLives(true);
    }
}

TEST(HookSafety, AnObjectMovedIntoADyingParentGoesWithIt) {
    for (ProbeHook in : {ProbeHook::Disable, ProbeHook::Destroy}) {
        SCOPED_TRACE(LifeProbe::HookName(in));
        LifeProbe::Stories().clear();
        {
            Runtime rt;
            SceneObject* q = SceneObject::Create("Q");
            q->AddComponent<LifeProbe>();
            SceneObject* p = SceneObject::Create("P");
            p->AddComponent<LifeProbe>([&, in](LifeProbe& self, ProbeHook h) {
                // Q starts as a root of its own and is pulled under P from P's own hook, when P's
                // destruction has already begun.
                if (h == in) q->GetTransform().SetParent(&self.GetTransform());
            });
            Ref<SceneObject> ref(q);
            SceneObject::DestroyNow(p);
            EXPECT_FALSE(ref);
            EXPECT_EQ(LifeProbe::Alive(), 0);
            // Asks for ended lives while the runtime is still there: Q must have gone within the
            // DestroyNow call and not at shutdown.
            ExpectValidLives(true);
        }
    }
}

TEST(HookSafety, AnObjectDestroyedItselfStaysDestroyedWhenMovedOut) {
    LifeProbe::Stories().clear();
    {
        Runtime rt;
        SceneObject* p = SceneObject::Create("P");
        SceneObject* child = SceneObject::Create("C", &p->GetTransform());
        child->AddComponent<LifeProbe>();
        Ref<SceneObject> ref(child);
        // The child is marked in its own right before its parent is. Moving it out undoes only
        // what it would suffer through P, so its own Destroy still stands.
        SceneObject::Destroy(child);
        SceneObject::Destroy(p);
        child->GetTransform().SetParent(nullptr);
        // The Ref reads null before the tick, although the object is not freed until the frame
        // ends.
        EXPECT_FALSE(ref);
        rt.Tick(0.02f);
        EXPECT_EQ(LifeProbe::Alive(), 0);
        EXPECT_EQ(rt.ActiveScene().Find("C"), nullptr);
    }
    ExpectValidLives(true);
}

TEST(HookSafety, AnObjectWhoseOnDestroyRanCannotBeMoved) {
    Runtime rt;
    SceneObject* p = SceneObject::Create("P");
    SceneObject* child = SceneObject::Create("C", &p->GetTransform());
    SceneObject* g = SceneObject::Create("G", &child->GetTransform());
    bool refused = false;
    // G lies below the child, and when G's OnDestroy runs the child's own turn has passed. That is
    // too late for a rescue, unlike a move made from P's hooks, and SetParent throws. The error is
    // caught here so that it doesn't leave the hook.
    g->AddComponent<LifeProbe>([&](LifeProbe&, ProbeHook h) {
        if (h != ProbeHook::Destroy) return;
        try {
            child->GetTransform().SetParent(nullptr);
        } catch (const InvalidOperationError&) {
            refused = true;
        }
    });
    SceneObject::DestroyNow(p);
    EXPECT_TRUE(refused);
    // The refused move must not have left the child behind as a root.
    EXPECT_TRUE(rt.ActiveScene().Roots().empty());
}

TEST(HookSafety, AnOnDisableThatReactivatesItsObjectKeepsTheOthersEnabled) {
    Runtime rt;
    SceneObject* x = SceneObject::Create("X");
    x->AddComponent<LifeProbe>([](LifeProbe& self, ProbeHook h) {
        if (h == ProbeHook::Disable && self.Armed) {
            // Cleared first so that this happens once: the disable at the runtime's end must not
            // activate the object again.
            self.Armed = false;
            self.Owner().SetActive(true);
        }
    });
    auto& other = x->AddComponent<LifeProbe>();
    // The first probe's OnDisable turns the object back on in the middle of this call, so the call
    // ends with the object active. The second probe must then be live too, whether or not the walk
    // had reached it.
    x->SetActive(false);
    EXPECT_TRUE(x->ActiveSelf());
    EXPECT_TRUE(other.IsActiveAndEnabled()) << "an active object's enabled behaviours are live";
}

TEST(HookSafety, WhatTheLastDestroyHooksMakeIsDestroyedWithHooksToo) {
    LifeProbe::Stories().clear();
    {
        Runtime rt;
        SceneObject* keep = SceneObject::Create("Keep");
        // Leaves the object to be destroyed when the runtime itself ends.
        SceneObject::KeepAcrossLoads(keep);
        keep->AddComponent<LifeProbe>([](LifeProbe&, ProbeHook h) {
            // "Late" is a root and not a child of the dying object, so it does start, and the
            // ending runtime has to take it through its closing hooks as well.
            if (h == ProbeHook::Destroy) SceneObject::Create("Late")->AddComponent<LifeProbe>();
        });
    }
    ASSERT_EQ(LifeProbe::Stories().size(), 2u);
    // Story 1 is the probe on "Late"; hooks in it show that it really started.
    EXPECT_FALSE(LifeProbe::Stories()[1].Hooks.empty());
    ExpectValidLives(true);
}

}  // namespace
