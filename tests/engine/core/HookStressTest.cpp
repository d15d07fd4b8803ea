#include "engine/core/CoreTypes.h"
#include "engine/core/Error.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "tests/engine/core/LifeProbe.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace Engine;
using TestSupport::LifeProbe;

namespace {

/// One seeded run: a random tree whose probes, on random hooks, destroy (now or later),
/// reparent, create, copy, deactivate, disable and add to random objects, dying ones included.
class Chaos {
public:
    explicit Chaos(unsigned seed) : m_Random(seed) {}

    void Run() {
        Runtime rt;
        for (int i = 0; i < 12; ++i) Make(Pick());
        for (int frame = 0; frame < 6; ++frame) {
            rt.Tick(0.02f);
            for (int i = 0; i < 3 && m_Budget > 0; ++i) Act();
        }
    }  // the runtime's end destroys the rest, hooks and all

private:
    SceneObject* Make(SceneObject* parent) {
        SceneObject* o = SceneObject::Create("O" + std::to_string(m_Objects.size()),
                                             parent ? &parent->GetTransform() : nullptr);
        m_Objects.push_back(o->Handle());
        AddProbe(*o);
        return o;
    }
    void AddProbe(SceneObject& o) {
        o.AddComponent<LifeProbe>([this](LifeProbe&, LifeProbe::Hook) {
            if (m_Budget > 0 && Roll(4) == 0) Act();
        });
    }
    int Roll(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_Random); }
    // Any object made so far that still exists, marked for destroy or not; null now and then.
    SceneObject* Pick() {
        if (m_Objects.empty() || Roll(6) == 0) return nullptr;
        return static_cast<SceneObject*>(Object::ResolveAny(m_Objects[static_cast<std::size_t>(Roll(
            static_cast<int>(m_Objects.size())))]));
    }
    void Act() {
        --m_Budget;
        SceneObject* a = Pick();
        SceneObject* b = Pick();
        switch (Roll(9)) {
            case 0: SceneObject::DestroyNow(a); break;
            case 1: SceneObject::Destroy(a); break;
            case 2:
                if (a) {
                    try {
                        a->GetTransform().SetParent(b ? &b->GetTransform() : nullptr, Roll(2) == 0);
                    } catch (const ArgumentError&) {  // under its own descendant
                    } catch (const InvalidOperationError&) {  // its destroy hooks have run
                    }
                }
                break;
            case 3: Make(a); break;
            case 4:
                if (a) a->SetActive(!a->ActiveSelf());
                break;
            case 5:
                if (a) AddProbe(*a);
                break;
            case 6:
                if (a)
                    if (auto* probe = a->GetComponent<LifeProbe>()) probe->SetEnabled(!probe->Enabled());
                break;
            case 7:
                if (a) m_Objects.push_back(Instantiate(*a, b ? &b->GetTransform() : nullptr)->Handle());
                break;
            default:
                if (auto* probe = a ? a->GetComponent<LifeProbe>() : nullptr) SceneObject::DestroyNow(probe);
                break;
        }
    }

    std::mt19937 m_Random;
    std::vector<ObjectHandle> m_Objects;
    int m_Budget = 120;
};

// The heart of the lifecycle: whatever hooks do to each other, nothing freed is touched
// (the sanitizer build checks), every OnCreate gets exactly one OnDestroy, OnEnable and
// OnDisable pair up, no hook runs on what waits for destroy, and nothing outlives its runtime.
TEST(HookStress, RandomHooksNeverBreakALife) {
    RegisterCoreTypes();
    RegisterType<LifeProbe>("LifeProbe").Base<Behaviour>();  // so copies copy it
    for (unsigned seed = 1; seed <= 150; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        LifeProbe::Stories().clear();
        Chaos(seed).Run();
        EXPECT_EQ(LifeProbe::Alive(), 0);
        for (const LifeProbe::Story& s : LifeProbe::Stories()) ASSERT_EQ(LifeProbe::Check(s, true), "");
    }
}

}  // namespace
