// One physics step of a shipped table (level 6: its ground, walls, blocks and the holes'
// triggers, built by the game from its template and tables) with N balls rolling and
// rebounding, through our physics layer and through Bullet directly with exactly the same
// bodies, shapes and world (SteppingWorld: the pair rules, contact tests and solver settings
// our layer steps with). On top of Bullet, our layer adds what the raw side has no need of:
// reading placements and forces in from the components, writing poses back, and comparing
// the touching pairs to send contact and trigger events.
//
// The balls have no drag, so they keep their speed for the whole run; their height and
// rotation are frozen as the game freezes a rolling ball's. `balls_on_table` counts the balls
// still on the table and moving at the end: the scenario held throughout.

#include "bench/PhysicsTable.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

using namespace BenchSupport::Physics;

void BM_PhysicsStep_Engine(benchmark::State& state) {
    Table table;
    if (!table.Ready) {
        state.SkipWithError("level 6 did not start");
        return;
    }
    const auto starts = table.Balls(static_cast<int>(state.range(0)));
    std::vector<RigidBody*> bodies;
    for (const BallStart& s : starts) {
        SceneObject* o = SceneObject::Create("Ball");
        o->GetTransform().SetPosition(s.Position);
        auto& sphere = o->AddComponent<SphereCollider>();
        sphere.SetRadius(BallRadius);
        sphere.SetMaterial(BallMaterial);
        auto& rb = o->AddComponent<RigidBody>();
        rb.SetMass(BallMass);
        rb.SetDrag(0.0f);
        rb.SetAngularDrag(0.0f);
        rb.SetUseGravity(false);
        rb.SetContinuousCollision(true);
        rb.SetSleepingAllowed(false);
        rb.SetConstraints(BallConstraints);
        rb.SetVelocity(s.Velocity);
        bodies.push_back(&rb);
    }
    PhysicsWorld& world = *PhysicsWorld::Current();
    world.Step(Step);
    for (auto _ : state) world.Step(Step);
    std::vector<Vec3> positions, velocities;
    for (RigidBody* b : bodies) {
        positions.push_back(b->GetTransform().Position());
        velocities.push_back(b->Velocity());
    }
    state.counters["balls_on_table"] = OnTable(positions, velocities);
}

void BM_PhysicsStep_RawBullet(benchmark::State& state) {
    Table table;
    if (!table.Ready) {
        state.SkipWithError("level 6 did not start");
        return;
    }
    RawTable raw(table.Colliders, table.Balls(static_cast<int>(state.range(0))));
    if (!raw.Exact) {
        state.SkipWithError("the table has a shape the raw side does not build");
        return;
    }
    raw.StepOnce();
    for (auto _ : state) {
        raw.StepOnce();
        benchmark::DoNotOptimize(raw.Positions.data());
    }
    raw.ReadVelocities();
    state.counters["balls_on_table"] = OnTable(raw.Positions, raw.Velocities);
}

}  // namespace

BENCHMARK(BM_PhysicsStep_Engine)->Arg(1)->Arg(10)->Arg(50);
BENCHMARK(BM_PhysicsStep_RawBullet)->Arg(1)->Arg(10)->Arg(50);
