#include "engine/core/MainThreadQueue.h"
#include "engine/core/TaskPool.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <vector>

namespace {

constexpr int kJobs = 10'000;

void BM_TaskPoolEnqueue10k(benchmark::State& state) {
    Engine::TaskPool pool(static_cast<std::size_t>(state.range(0)));
    std::atomic<int> sum = 0;
    for (auto _ : state) {
        for (int i = 0; i < kJobs; ++i) pool.Enqueue([&sum, i] { sum.fetch_add(i, std::memory_order_relaxed); });
        pool.WaitIdle();
    }
    benchmark::DoNotOptimize(sum.load());
    state.SetItemsProcessed(state.iterations() * kJobs);
}
// Real time: the work is done on the workers, while the main thread mostly waits.
BENCHMARK(BM_TaskPoolEnqueue10k)->Arg(1)->Arg(4)->Arg(8)->UseRealTime()->Unit(benchmark::kMillisecond);

// The whole road of a Task: worker, completion posted to the main queue, result read.
void BM_TaskPoolRun10k(benchmark::State& state) {
    Engine::TaskPool pool(4);
    Engine::MainThreadQueue queue;
    std::vector<Engine::Task<int>> tasks;
    tasks.reserve(kJobs);
    for (auto _ : state) {
        tasks.clear();
        for (int i = 0; i < kJobs; ++i) tasks.push_back(pool.Run([i] { return i * 2; }, queue));
        pool.WaitIdle();
        queue.RunPending();
        long long total = 0;
        for (auto& t : tasks) total += t.Get();
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kJobs);
}
BENCHMARK(BM_TaskPoolRun10k)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
