#include "engine/core/CoreTypes.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"

#include <benchmark/benchmark.h>

using namespace Engine;

namespace {

struct Spin : Behaviour {
    float angle = 0;
    int ticks = 0;
    Ref<Spin> next;
    void OnFrame() override { angle += 1.0f; }
    static void Describe(TypeBuilder<Spin>& b) {
        b.Base<Behaviour>().Field("angle", &Spin::angle).Field("next", &Spin::next);
    }
};

Routine Pulse(Spin& s) {
    while (true) {
        ++s.ticks;
        co_await WaitForNextFrame{};
    }
}

// One frame of 1,000 behaviours, each with a routine resumed every frame.
void BM_Frame_1000BehavioursWithRoutines(benchmark::State& state) {
    Runtime rt;
    for (int i = 0; i < 1000; ++i) {
        auto& s = SceneObject::Create("S")->AddComponent<Spin>();
        s.StartRoutine(Pulse(s));
    }
    rt.Tick(1.0f / 60.0f);
    for (auto _ : state) rt.Tick(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Frame_1000BehavioursWithRoutines);

// Deep copy of a 200-object tree with one behaviour and an inner reference per object.
void BM_Instantiate_200Objects(benchmark::State& state) {
    RegisterCoreTypes();
    RegisterType<Spin>("BenchSpin");
    Runtime rt;
    auto proto = SceneObject::CreateDetached("Root");
    Spin* previous = &proto->AddComponent<Spin>();
    for (int i = 0; i < 199; ++i) {
        auto child = SceneObject::CreateDetached("Child");
        Spin& spin = child->AddComponent<Spin>();
        previous->next = &spin;  // each object points at the next one inside the copy
        previous = &spin;
        proto->AdoptChild(std::move(child));
    }
    int remapped = 0;
    for (auto _ : state) {
        SceneObject* copy = Instantiate(*proto);
        // The copy's references lead into the copy, not back into the template.
        Spin* first = copy->GetComponent<Spin>();
        remapped = first && first->next && first->next.Get() != proto->GetComponent<Spin>()->next.Get();
        SceneObject::DestroyNow(copy);
    }
    state.SetItemsProcessed(state.iterations() * 200);
    state.counters["references_remapped"] = remapped;
}
BENCHMARK(BM_Instantiate_200Objects);

}  // namespace
