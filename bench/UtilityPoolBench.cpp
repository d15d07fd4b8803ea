/*
 * Compares pooled objects with objects made and destroyed each time, for plain entities and for
 * one-shot particle effects. Each benchmark builds a detached template, runs its workload untimed
 * to warm up, then reads the allocation counter before and after the timed loop and divides the
 * difference by the iterations. The pooled and unpooled versions spawn the same numbers and tick
 * the same frames, so their times and allocation counts can be set side by side. Pools are fetched
 * only after the Runtime exists.
 */
#include "AllocationCounter.h"

#include "engine/animation/ParticleSystem.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/SceneObject.h"
#include "utility/particle/ParticleSpawner.h"
#include "utility/particle/ParticleTypes.h"
#include "utility/pool/PoolManager.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <cmath>

#include <memory>
#include <vector>

namespace {

constexpr float BenchFrame = 1.0f / 60.0f;
constexpr int Churned = 1000;

/// A token with a behaviour, so spawning and returning runs its enable and disable hooks.
struct Token : Engine::Behaviour {
    int Enabled = 0;
    void OnEnable() override { ++Enabled; }
};

// Builds the template that the benchmarks copy; it is detached and owned by the caller, who must
// keep it for as long as copies are made.
std::unique_ptr<Engine::SceneObject> MakeToken() {
    auto token = Engine::SceneObject::CreateDetached("Token");
    token->AddComponent<Token>();
    return token;
}

// One frame in which 1,000 pooled entities are spawned and then returned, oldest first.
// Warm (the pool holds its 1,000), a frame allocates nothing.
void BM_EntityPool_Churn(benchmark::State& state) {
    // Both token benchmarks register the type themselves, so either can be run alone with a
    // filter.
    Engine::RegisterType<Token>("BenchToken");
    Engine::Runtime rt;
    Orlo::Pool::EntityPool& pool = Orlo::Pool::PoolManager::Get()->CreatePool("Bench");
    auto token = MakeToken();
    Engine::SceneObject* stage = Engine::SceneObject::Create("Stage");
    std::vector<Engine::SceneObject*> live;
    // Reserved once and only cleared between frames, so the list itself adds no allocations to the
    // count.
    live.reserve(Churned);
    auto frame = [&] {
        for (int i = 0; i < Churned; ++i) live.push_back(&pool.Spawn(*token, &stage->GetTransform()));
        for (Engine::SceneObject* o : live) pool.DeSpawn(o);
        live.clear();
        rt.Tick(BenchFrame);
    };
    // The first frame fills the pool and the second already runs on returned instances. Counting
    // starts after both, so the cost of making the instances stays out of allocations_per_frame.
    frame();
    frame();
    const std::uint64_t before = AllocationCounter::Count();
    for (auto _ : state) frame();
    const std::uint64_t allocations = AllocationCounter::Count() - before;
    state.SetItemsProcessed(state.iterations() * Churned);
    state.counters["allocations_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["instances_made"] = pool.Count();  // 1,000: every frame reused them
    state.counters["live_after_frame"] = pool.SpawnCount();
}
BENCHMARK(BM_EntityPool_Churn)->Unit(benchmark::kMicrosecond);

// The peer: the same 1,000 entities made and destroyed every frame without a pool.
void BM_EntityPool_Churn_Unpooled(benchmark::State& state) {
    Engine::RegisterType<Token>("BenchToken");
    Engine::Runtime rt;
    auto token = MakeToken();
    Engine::SceneObject* stage = Engine::SceneObject::Create("Stage");
    std::vector<Engine::SceneObject*> live;
    live.reserve(Churned);
    auto frame = [&] {
        for (int i = 0; i < Churned; ++i) live.push_back(Engine::Instantiate(*token, &stage->GetTransform()));
        for (Engine::SceneObject* o : live) Engine::SceneObject::Destroy(o);
        live.clear();
        // Ticked here as in the pooled frame, so the cost of the runtime's own frame is in both
        // results.
        rt.Tick(BenchFrame);
    };
    frame();
    const std::uint64_t before = AllocationCounter::Count();
    for (auto _ : state) frame();
    const std::uint64_t allocations = AllocationCounter::Count() - before;
    state.SetItemsProcessed(state.iterations() * Churned);
    state.counters["allocations_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_EntityPool_Churn_Unpooled)->Unit(benchmark::kMicrosecond);

constexpr int EffectsPerSecond = 100;
constexpr int SpawnFrames = 40;  // spawned over the first 2/3 s, so all are back within the second

// Builds a one-shot effect that emits for 0.1 s at 120 a second, about 12 particles. A particle
// born at the very end lives 0.15 s more, so the effect is over after 0.25 s, or 15 frames.
std::unique_ptr<Engine::SceneObject> MakeSpark() {
    auto effect = Engine::SceneObject::CreateDetached("Spark");
    auto& ps = effect->AddComponent<Engine::ParticleSystem>();
    ps.Settings().Looping = false;
    ps.Settings().Duration = 0.1f;
    ps.Settings().StartLifetime = 0.15f;
    ps.Settings().RateOverTime = 120.0f;
    return effect;
}

// One second of game in which 100 one-shot effects are played through the particle spawner
// and go back to the Effect pool after their duration.
void BM_ParticleSpawner(benchmark::State& state) {
    // The shipped carrier template, as the game would find it.
    Engine::Resources::SetRoot(std::filesystem::path(__FILE__).parent_path().parent_path() / "resources");
    Orlo::Particle::RegisterParticleTypes();
    Engine::Runtime rt;
    auto spark = MakeSpark();
    Engine::SceneObject* stage = Engine::SceneObject::Create("Stage");
    Orlo::Pool::EntityPool& pool = *Orlo::Particle::ParticleSpawner::EffectPool();
    int spawned = 0;
    // Plays 60 frames of game time, however long they take on the clock.
    auto second = [&] {
        for (int f = 0; f < 60; ++f) {
            // Integer division spreads 100 effects over 40 frames, 2.5 on average: frame 0 spawns
            // i = 0 and 1, frame 1 spawns 2 to 4, and frame 39 ends at 99. Consecutive ranges
            // share their bound, so no index is skipped or repeated.
            for (int i = f * EffectsPerSecond / SpawnFrames; f < SpawnFrames && i < (f + 1) * EffectsPerSecond / SpawnFrames; ++i) {
                Orlo::Particle::ParticleSpawner::Spawn(*spark, &stage->GetTransform(), {static_cast<float>(i % 10), 0, 0});
                ++spawned;
            }
            rt.Tick(BenchFrame);
        }
    };
    second();
    // Drops the warm-up's effects from the total, which is later divided by the timed iterations
    // alone.
    spawned = 0;
    const std::uint64_t before = AllocationCounter::Count();
    int liveAtEnd = 0;
    for (auto _ : state) {
        second();
        // Keeps the worst second, so one that left objects out isn't hidden by later ones that
        // didn't.
        liveAtEnd = std::max(liveAtEnd, pool.SpawnCount());
    }
    const std::uint64_t allocations = AllocationCounter::Count() - before;
    state.SetItemsProcessed(spawned);
    state.counters["effects_per_second"] = static_cast<double>(spawned) / static_cast<double>(state.iterations());
    state.counters["live_after_second"] = liveAtEnd;  // 0: every effect and carrier went back
    state.counters["pooled_objects"] = pool.Count();
    state.counters["allocations_per_second"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ParticleSpawner)->Unit(benchmark::kMillisecond);

// The peer: the same 100 effects made, played and destroyed after the same time, unpooled.
void BM_ParticleSpawner_Unpooled(benchmark::State& state) {
    Orlo::Particle::RegisterParticleTypes();
    Engine::Runtime rt;
    auto spark = MakeSpark();
    Engine::SceneObject* stage = Engine::SceneObject::Create("Stage");
    // An effect waiting to be destroyed, with the frame, counted within the current second, at
    // which its time is up.
    struct Due {
        int Frame;
        Engine::Ref<Engine::SceneObject> Effect;
    };
    std::vector<Due> due;
    int spawned = 0;
    // Emission time plus particle lifetime from MakeSpark, 0.25 s or 15 frames. The numbers are
    // repeated here, so a change to the effect's settings must be made in both places.
    const int lifeFrames = static_cast<int>(std::ceil((0.15f + 0.1f) / BenchFrame));
    auto second = [&] {
        for (int f = 0; f < 60; ++f) {
            for (int i = f * EffectsPerSecond / SpawnFrames; f < SpawnFrames && i < (f + 1) * EffectsPerSecond / SpawnFrames; ++i) {
                Engine::SceneObject* e = Engine::Instantiate(*spark, &stage->GetTransform());
                e->GetTransform().SetPosition({static_cast<float>(i % 10), 0, 0});
                due.push_back({f + lifeFrames, e});
                ++spawned;
            }
            // An effect spawned in frame 39 is due in frame 54, so the list is empty before the
            // second ends. That matters because f starts again from 0 in the next second, and an
            // entry left over would wait for the wrong frame.
            std::erase_if(due, [f](const Due& d) {
                if (d.Frame > f) return false;
                // The reference is checked first, so an effect that is already gone is simply
                // dropped from the list.
                if (Engine::SceneObject* o = d.Effect.Get()) Engine::SceneObject::Destroy(o);
                return true;
            });
            rt.Tick(BenchFrame);
        }
    };
    second();
    spawned = 0;
    const std::uint64_t before = AllocationCounter::Count();
    for (auto _ : state) second();
    const std::uint64_t allocations = AllocationCounter::Count() - before;
    state.SetItemsProcessed(spawned);
    state.counters["effects_per_second"] = static_cast<double>(spawned) / static_cast<double>(state.iterations());
    state.counters["allocations_per_second"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ParticleSpawner_Unpooled)->Unit(benchmark::kMillisecond);

}  // namespace
