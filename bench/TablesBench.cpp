/*
 * Measures the loading of the game's CSV tables in two ways: the speed of a normal start-up and
 * the peak memory on oversized input. The speed benchmark serves table text from memory through a
 * reader callback, so reading the files stays out of its time. The memory benchmark writes one
 * table to a temporary folder, points the resource root at it and tracks the allocation peak
 * around reading and parsing. The resource root is process-wide state, so it is put back once the
 * loop ends.
 */
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/data/StaticData.h"
#include "game/data/StaticDataReader.h"

#include "bench/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

namespace {

using Texts = std::map<std::string, std::string, std::less<>>;

/// The three start-up tables as the game ships them, with `levels` level rows.
Texts StartupTables(int levels) {
    Texts texts;
    texts["Config/GameConfig"] =
        "ID,Value,Name\nuint,string,note\n3,900,a\n4,6,b\n7,0.5,c\n8,12,d\n9,30,e\n10,1.2,f\n11,0.5,g\n12,1.5,h\n"
        "13,1.5,i\n14,4,j\n15,0.15,k\n16,0.35|1,l\n17,0.35|1,m\n";
    // Row one names the columns and row two gives their types, with | between the parts of a
    // value: 0_1|8_1|4_6 is a list of three col_row pairs.
    std::string level = "ID,LevelID,StartWorldPos,LevelPrefName,StartDir,LauncherCnt,LauncherReboundCnt,"
                        "AimingLineMaxLength,SplitOffsetRange,Stars,TargetPoses\nuint,uint,x|y|z,string,x|y|z,int,int,"
                        "float,float|float,int|int,col_row|col_row\n";
    for (int i = 1; i <= levels; ++i)
        level += Engine::Format("{0},{0},0|0.8|-7,Level_{0},0|0|1,5,2,28,-15|15,2|1,0_1|8_1|4_6\n", i);
    texts["Config/LevelConfig"] = std::move(level);
    texts["Config/SceneObjectConfig"] =
        "ID,Type,Score,CdTime,Energy,UnlockLevel,Width,PrefPath\nuint,type,int,float,int,int,tenths,string\n"
        "1,1,0,0,0,0,6,Prefabs/Scene/LauncherObject\n2,2,0,0,0,0,10,Prefabs/Scene/GroundNoHole\n"
        "3,3,10,0,0,0,10,Prefabs/Scene/GroundHole\n4,4,0,0,0,0,10,Prefabs/Scene/Launcher\n";
    return texts;
}

}  // namespace

static void BM_LoadStartupTables(benchmark::State& state) {
    const Texts texts = StartupTables(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // The tables and the reader are made anew in each pass, because InitConfig takes ownership
        // of the reader and a full load is what is timed.
        Common::Data::StaticData data;
        // The callback hands out a pointer into `texts`, not a copy, so the map must outlive the
        // load. Its std::less<> comparator lets find take the string_view without building a
        // string.
        auto reader = std::make_unique<Common::Data::StaticDataReader>([&texts](std::string_view path) {
            auto it = texts.find(path);
            return it == texts.end() ? nullptr : &it->second;
        });
        std::vector<std::string> failures = data.InitConfig(std::move(reader));
        if (!failures.empty()) state.SkipWithError(failures.front().c_str());
        benchmark::DoNotOptimize(data.LevelCfg());
    }
    // Items are data rows: 13 of GameConfig, the level rows and 4 of SceneObjectConfig, so 20 a
    // pass for Arg(3) and 217 for Arg(200).
    state.SetItemsProcessed(state.iterations() * (13 + state.range(0) + 4));
}
BENCHMARK(BM_LoadStartupTables)->Arg(3)->Arg(200);

namespace {

/// A hostile 10 MB table of `kind`: 0 one line of commas, 1 empty lines, 2 level rows with
/// long names up to the row cap, 3 one long list cell.
std::string HostileTable(int kind) {
    constexpr std::size_t size = 10'000'000;
    std::string text = "h\nh\n";
    switch (kind) {
        case 0: text += "1," + std::string(size, ','); break;
        case 1: text += std::string(size, '\n'); break;
        case 2:
            // A row is about 1,040 bytes, so the loop stops after some 9,600 rows. The last row is
            // added whole, which leaves the text slightly over `size`.
            for (int i = 1; text.size() < size; ++i)
                text += Engine::Format("{0},{0},0|0|0,{1},0|0|0,3,1,20,,2|1,4_2\n", i, std::string(1000, 'L'));
            break;
        default: text += "1,1,0|0|0,L,0|0|0,3,1,20," + std::string("1|") + std::string(size, '1') + ",2|1,4_2\n"; break;
    }
    return text;
}

}  // namespace

/// Cold, as the game meets it: the file is read from disk through the resources and loaded.
/// Counters: the file's bytes, the bytes allocated at peak, and their ratio (kept under 3).
static void BM_LoadHostileTablePeakMemory(benchmark::State& state) {
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("tumblepot-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(root / "Config");
    const std::string text = HostileTable(static_cast<int>(state.range(0)));
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is read. Binary mode keeps its length equal to text.size().
    std::ofstream(root / "Config/LevelConfig.csv", std::ios::binary) << text;
    const std::filesystem::path previous = Engine::Resources::Root();
    Engine::Log::SetConsoleLevel(Engine::LogLevel::Fatal);
    int64_t peak = 0;
    for (auto _ : state) {
        Engine::Resources::SetRoot(root);
        AllocationCounter::StartPeak();
        {
            const Common::Data::StaticDataReader reader;
            Common::Data::LevelConfig levels;
            // A table may be refused with an exception; the memory used up to that point is still
            // the result, so the run goes on.
            try {
                levels.Init("LevelConfig.csv", &reader).ParseCfg(2);
            } catch (const Common::Data::StaticDataError&) {
            }
            benchmark::DoNotOptimize(levels.DataDic.size());
            // Without this the next iteration could be served from the cache instead of the disk.
            Engine::Resources::ClearCache();
        }
        peak = std::max(peak, AllocationCounter::StopPeak());
    }
    Engine::Resources::SetRoot(previous);
    std::filesystem::remove_all(root);
    state.counters["FileBytes"] = static_cast<double>(text.size());
    state.counters["PeakBytes"] = static_cast<double>(peak);
    state.counters["PeakPerFileByte"] = static_cast<double>(peak) / static_cast<double>(text.size());
}
BENCHMARK(BM_LoadHostileTablePeakMemory)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(2);
