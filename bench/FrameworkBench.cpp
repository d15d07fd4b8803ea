// The framework's event dispatch, typed signal and serializer beside their peers, on the
// same work: one int event to N handlers, and a save plus load of a model of 10,000 fields
// (1,000 records of 10 fields) to and from memory.
#include "framework/event/EventDispatcher.h"
#include "framework/event/Signal.h"
#include "framework/serialize/BinarySerializer.h"
#include "framework/serialize/SerializeTable.h"

#include <benchmark/benchmark.h>
#include <boost/signals2.hpp>
#include <cereal/archives/binary.hpp>
#include <cereal/types/memory.hpp>
#include <cereal/types/string.hpp>
#include <cereal/types/vector.hpp>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

enum class BenchEvent { Value };

// Receiver for the three dispatch benchmarks. They send 42 each time, so sum / 42 gives back the
// number of calls: three calls leave 126, and 126 / 42 = 3.
struct Counter {
    long long sum = 0;
    void OnValue(int v) { sum += v; }
};

void BM_Dispatch_Vesk(benchmark::State& state) {
    Vesk::Event::EventDispatcher dispatcher;
    // Sized before any handler is added, because the listeners are given the elements' addresses
    // and growing the vector later would move them.
    std::vector<Counter> counters(static_cast<std::size_t>(state.range(0)));
    for (std::size_t i = 0; i < counters.size(); ++i)
        dispatcher.AddListener(BenchEvent::Value, &counters[i], &Counter::OnValue, static_cast<int>(i));
    // The arguments are built per call, as a caller sends a value.
    for (auto _ : state) dispatcher.Dispatch(BenchEvent::Value, {42});
    benchmark::DoNotOptimize(counters.front().sum);
    // Total over the whole run, not per iteration: 1,000 iterations with 10 handlers should show
    // 10,000, so a lost call is visible in the report.
    long long calls = 0;
    for (const Counter& c : counters) calls += c.sum / 42;
    state.counters["calls"] = static_cast<double>(calls);
    // One item is one handler call, which makes the rates comparable between different handler
    // counts.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Dispatch_Vesk)->Arg(1)->Arg(10)->Arg(100);

void BM_Dispatch_Signals2(benchmark::State& state) {
    boost::signals2::signal<void(int)> signal;
    std::vector<Counter> counters(static_cast<std::size_t>(state.range(0)));
    // The index is the connection's group; signals2 calls groups in ascending order, so the
    // handlers run in index order.
    for (std::size_t i = 0; i < counters.size(); ++i)
        signal.connect(static_cast<int>(i), [c = &counters[i]](int v) { c->OnValue(v); });
    for (auto _ : state) signal(42);
    benchmark::DoNotOptimize(counters.front().sum);
    long long calls = 0;
    for (const Counter& c : counters) calls += c.sum / 42;
    state.counters["calls"] = static_cast<double>(calls);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Dispatch_Signals2)->Arg(1)->Arg(10)->Arg(100);

// The typed signal on the same work as the peer: one int to N member handlers.
void BM_Signal_Vesk(benchmark::State& state) {
    Vesk::Event::Signal<int> signal;
    std::vector<Counter> counters(static_cast<std::size_t>(state.range(0)));
    for (Counter& c : counters) signal.AddListener(Engine::Delegate<void(int)>(&c, &Counter::OnValue));
    for (auto _ : state) signal.Dispatch(42);
    long long calls = 0;
    for (const Counter& c : counters) calls += c.sum / 42;
    state.counters["calls"] = static_cast<double>(calls);  // every handler ran every time
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Signal_Vesk)->Arg(1)->Arg(10)->Arg(100);

constexpr int kRecords = 1000;

/// Ten fields of the common kinds.
struct Record : Vesk::Serialize::SerializableObj {
    std::int32_t id = 0, level = 0;
    std::int64_t score = 0;
    float x = 0, y = 0;
    double ratio = 0;
    bool active = false;
    std::string name;
    std::uint32_t flags = 0;
    std::int16_t rank = 0;

    static void DescribeSerialize(Vesk::Serialize::SerializeTable<Record>& t) {
        // The same ten fields in the same order as in serialize() below. A field added to one list
        // has to go into the other as well, or the two benchmarks no longer carry the same data.
        t.Field(&Record::id, {"id"})
            .Field(&Record::level, {"level"})
            .Field(&Record::score, {"score"})
            .Field(&Record::x, {"x"})
            .Field(&Record::y, {"y"})
            .Field(&Record::ratio, {"ratio"})
            .Field(&Record::active, {"active"})
            .Field(&Record::name, {"name"})
            .Field(&Record::flags, {"flags"})
            .Field(&Record::rank, {"rank"});
    }
    template <typename Archive>
    void serialize(Archive& a) {
        // cereal uses this one template for saving and loading, so the order here is the order in
        // the stream.
        a(id, level, score, x, y, ratio, active, name, flags, rank);
    }
};

struct BenchModel : Vesk::Serialize::SerializableObj {
    // Each record is a heap object of its own, so loading has to allocate them one by one as well
    // as fill them.
    std::vector<std::unique_ptr<Record>> records;
    static void DescribeSerialize(Vesk::Serialize::SerializeTable<BenchModel>& t) {
        t.Field(&BenchModel::records, {"records"});
    }
    template <typename Archive>
    void serialize(Archive& a) {
        a(records);
    }
};

// Every value follows from i alone, so both serializers get identical models.
BenchModel MakeModel() {
    BenchModel m;
    for (int i = 0; i < kRecords; ++i) {
        auto r = std::make_unique<Record>();
        r->id = i;
        r->level = i % 60;
        // Computed in 64 bits: the last product is 999,002,997, but an int would overflow from i =
        // 2,148 on if kRecords were raised.
        r->score = static_cast<std::int64_t>(i) * 1'000'003;
        r->x = static_cast<float>(i) * 0.5f;
        r->y = -static_cast<float>(i) * 0.25f;
        r->ratio = i / 7.0;
        r->active = i % 2 == 0;
        r->name = "player-" + std::to_string(i);
        // Unsigned arithmetic wraps modulo 2^32, which is well defined and spreads the values over
        // all 32 bits: i = 2 gives 5,308,871,522 - 4,294,967,296 = 1,013,904,226.
        r->flags = static_cast<std::uint32_t>(i) * 2654435761u;
        r->rank = static_cast<std::int16_t>(i % 100);
        m.records.push_back(std::move(r));
    }
    return m;
}

void BM_Serialize_Vesk(benchmark::State& state) {
    // Registration and model building stay ahead of the loop, so neither is timed.
    Vesk::Serialize::RegisterSerializable<Record>("Record");
    Vesk::Serialize::RegisterSerializable<BenchModel>("BenchModel");
    BenchModel model = MakeModel();
    std::size_t bytes = 0;
    // The saved bytes and the loaded object are destroyed at the end of each pass, so freeing them
    // is part of the time, as it is on the cereal side.
    for (auto _ : state) {
        std::vector<std::uint8_t> saved = Vesk::Serialize::BinarySerializer::SerializeToBytes(model);
        bytes = saved.size();
        auto loaded = Vesk::Serialize::BinarySerializer::DeSerializeFromBytes(saved);
        benchmark::DoNotOptimize(loaded.get());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_Serialize_Vesk)->Unit(benchmark::kMicrosecond);

void BM_Serialize_Cereal(benchmark::State& state) {
    BenchModel model = MakeModel();
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::ostringstream out;
        {
            // The inner scope destroys the archive before the stream is read; cereal only promises
            // complete output once the archive is gone.
            cereal::BinaryOutputArchive archive(out);
            archive(model);
        }
        std::string saved = out.str();
        // Taken before the string is moved into the input stream, after which its contents can't
        // be relied on.
        bytes = saved.size();
        std::istringstream in(std::move(saved));
        BenchModel loaded;
        {
            cereal::BinaryInputArchive archive(in);
            archive(loaded);
        }
        benchmark::DoNotOptimize(loaded.records.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_Serialize_Cereal)->Unit(benchmark::kMicrosecond);

}  // namespace
