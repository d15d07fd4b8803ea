/*
 * Times building one matrix from a translation, a rotation prepared before the loop and unit
 * scale.
 */
#include "engine/core/Mat4.h"

#include <benchmark/benchmark.h>

static void BM_Mat4Trs(benchmark::State& state) {
    Engine::Quat q = Engine::Quat::Euler({10, 20, 30});
    for (auto _ : state) {
        Engine::Mat4 m = Engine::Mat4::TRS({1, 2, 3}, q, {1, 1, 1});
        benchmark::DoNotOptimize(m);
    }
}
BENCHMARK(BM_Mat4Trs);
