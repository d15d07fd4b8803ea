/*
 * Runs a physics world whose own callbacks destroy, disable, relayer, copy and reshape the objects
 * it is reporting on. Each round builds a walled arena with six trigger zones and twenty balls,
 * all carrying hooks that draw from one seed, then ticks 600 frames with a sphere cast after each
 * tick. Little is asserted along the way: a leave must have its enter, and clearing the scene must
 * bring the world's counts back to zero.
 */
#include "tests/engine/physics/PhysicsScene.h"

#include "engine/core/Instantiate.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

#include <cstdint>

namespace PhysicsTest {
namespace {

/// Hooks that create, destroy, disable and reshape things while the world reports contacts.
class Meddler : public ContactRecorder {
public:
    // Points at the round's local seed, so all hooks share one sequence and a draw in one changes
    // what the next one does.
    std::uint32_t* Seed = nullptr;
    int* Spawned = nullptr;

    // A linear congruential step; the low eight bits are dropped because they repeat with short
    // periods. n must be above zero.
    int Next(int n) {
        *Seed = *Seed * 1664525u + 1013904223u;
        return static_cast<int>((*Seed >> 8) % static_cast<std::uint32_t>(n));
    }

    void Meddle(Collider& other) {
        if (!Seed) return;  // copies made by a hook stay quiet
        SceneObject& o = other.Owner();
        switch (Next(8)) {
            case 0: SceneObject::DestroyNow(&o); break;
            case 1: SceneObject::Destroy(&o); break;
            case 2: other.SetEnabled(false); break;
            case 3: other.SetTrigger(!other.IsTrigger()); break;
            case 4: o.SetLayer(Next(3)); break;
            case 5:
                // The cap of 60 a round keeps copying from growing the scene without bound.
                if (*Spawned < 60 && o.GetComponent<RigidBody>()) {
                    ++*Spawned;
                    SceneObject* copy = Instantiate(o);
                    copy->GetTransform().SetPosition({0, 0.8f, 0});
                }
                break;
            case 6: SceneObject::DestroyNow(&Owner()); break;
            default: Owner().SetActive(false); break;
        }
    }

protected:
    void OnEnterTrigger(Collider& other) override {
        ContactRecorder::OnEnterTrigger(other);
        Meddle(other);
    }
    void OnLeaveTrigger(Collider& other) override {
        ContactRecorder::OnLeaveTrigger(other);
        EXPECT_LE(Leaves, Enters) << "a leave without its enter";
        // Seed is tested before Next, which dereferences it and would crash in a quiet copy.
        if (Seed && Next(2) == 0) Meddle(other);
    }
    void OnCollisionStart(const Collision& c) override {
        ContactRecorder::OnCollisionStart(c);
        if (Seed && Next(3) == 0) Meddle(*c.Other);
    }
};

class StressTest : public Scene {};

TEST_F(StressTest, HooksThatChangeEverythingNeverBreakTheWorld) {
    RegisterPhysicsTypes();
    RegisterType<Meddler>("Meddler");
    // With this pair off, the layer change in Meddle, which picks 0 to 2, can stop two objects
    // from colliding while they touch.
    Layers::SetCollide(1, 2, false);
    int totalSpawned = 0;
    for (std::uint32_t start : {7u, 11u, 23u, 42u, 99u, 1234u}) {
        SCOPED_TRACE(testing::Message() << "seed " << start);
        std::uint32_t seed = start;
        int spawned = 0;
        Box({4.5f, 0.8f, 0}, {1, 1, 18});
        Box({-4.5f, 0.8f, 0}, {1, 1, 18});
        Box({0, 0.8f, 8.5f}, {10, 1, 1});
        Box({0, 0.8f, -8.5f}, {10, 1, 1});
        std::vector<Ref<SceneObject>> zones;
        for (int i = 0; i < 6; ++i) {
            // i = 4 gives x = -2 + 2 * 1 = 0 and z = -4 + 4 * 1 = 0, the very spot where Meddle
            // puts its copies.
            SceneObject* z = Box({-2.0f + 2.0f * (i % 3), 0.8f, -4.0f + 4.0f * (i / 3)}, {1.2f, 1, 1.2f}, 0.0f, true);
            auto& m = z->AddComponent<Meddler>();
            m.Seed = &seed;
            m.Spawned = &spawned;
            zones.push_back(z);
        }
        for (int i = 0; i < 20; ++i) {
            SceneObject* b = Ball({-3.5f + 0.35f * i, 0.8f, -7.0f + 0.7f * i}, {6.0f - 0.6f * i, 0, 2.0f + 0.4f * i});
            auto& m = b->AddComponent<Meddler>();
            m.Seed = &seed;
            m.Spawned = &spawned;
        }
        for (int frame = 0; frame < 600; ++frame) {
            runtime.Tick(1.0f / 30.0f);
            // Bring back what was switched off now and then, so the world keeps changing.
            if (frame % 50 == 0)
                for (const Ref<SceneObject>& z : zones)
                    if (z) {
                        z->SetActive(true);
                        if (auto* c = z->GetComponent<Collider>()) c->SetEnabled(true);
                    }
            std::array<RaycastHit, 10> hits{};
            world.SphereCast({0, 0.8f, -8}, 0.3f, {0.3f, 0, 1}, hits, 45.0f);
        }
        totalSpawned += spawned;
        // The hooks point at seed and spawned, so the scene has to go while both locals are still
        // in scope.
        runtime.ClearScene();
        EXPECT_EQ(world.ColliderCount(), 0u);
        EXPECT_EQ(world.BodyCount(), 0u);
        EXPECT_EQ(world.SimulatedObjectCount(), 0u);
    }
    EXPECT_GT(totalSpawned, 0);
}

}  // namespace
}  // namespace PhysicsTest
