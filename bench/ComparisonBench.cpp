/*
 * Times std::sort over 1,000 generated records, using a comparison assembled from two key
 * functions, and counts the heap allocations made during the sorts. The records are generated once
 * and copied for each iteration while the clock is stopped, so each sort starts from the same
 * unsorted order. The comparator counts its own calls, and the allocation total is divided by that
 * count at the end.
 */
#include "bench/AllocationCounter.h"
#include "utility/extension/ComparisonUtil.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace Orlo::Extension;

struct Record {
    int age;
    std::string name;  // short: no allocation of its own when copied
};

std::vector<Record> Records() {
    // The fixed seed repeats the same data on each run; 1,000 records share 80 ages, so ties are
    // certain and the name key is needed.
    std::mt19937 random(11);
    std::vector<Record> records(1000);
    for (auto& r : records) r = {static_cast<int>(random() % 80), "n" + std::to_string(random() % 500)};
    return records;
}

// A sort by two untyped keys (age descending, then name ascending): every comparison makes
// four keys, which must cost no heap allocation.
void BM_SortByCustomKeys(benchmark::State& state) {
    const std::vector<Record> source = Records();
    auto compare = ComparisonUtil::GetCustomComparison<Record>(
        {[](const Record& r) { return std::pair<Comparable, bool>(r.age, false); },
         [](const Record& r) { return std::pair<Comparable, bool>(r.name, true); }});
    std::uint64_t comparisons = 0;
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<Record> records = source;
        state.ResumeTiming();
        // Read after the copy, which allocates too.
        const std::uint64_t before = AllocationCounter::Count();
        std::sort(records.begin(), records.end(), [&](const Record& a, const Record& b) {
            ++comparisons;
            return compare(a, b) < 0;
        });
        allocations += AllocationCounter::Count() - before;
        benchmark::DoNotOptimize(records);
    }
    state.counters["comparisons"] = benchmark::Counter(static_cast<double>(comparisons), benchmark::Counter::kAvgIterations);
    state.counters["allocs_per_compare"] =
        comparisons ? static_cast<double>(allocations) / static_cast<double>(comparisons) : 0.0;
}
BENCHMARK(BM_SortByCustomKeys)->Unit(benchmark::kMicrosecond);

}  // namespace
