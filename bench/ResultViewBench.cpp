#include "bench/BenchGame.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/SaveWriter.h"
#include "engine/core/StoredSettings.h"
#include "game/core/ConstData.h"
#include "game/core/GameDataMgr.h"
#include "game/core/ResultInfo.h"
#include "game/ui/UIManager.h"

#include <benchmark/benchmark.h>

#include <string>

using BenchSupport::BenchGame;
using BenchSupport::Frame;

namespace {

/// Waits until every queued save is on disk.
void LandSaves() { Engine::SaveWriter::Instance().Flush(); }

}  // namespace

/// The result view opening after a win, which stores the next level in a real settings
/// file. Wall time beside CPU time shows whether the frame waited for the disk. Each
/// iteration also waits, untimed, for its save to land: a fixed count keeps the run short.
static void BM_ResultView_Open(benchmark::State& state) {
    BenchGame game;
    if (!game.Start(1) || !game.Enter()) {
        state.SkipWithError("level 1 did not start");
        return;
    }
    Engine::StoredSettings& settings = Engine::StoredSettings::Instance();
    const int level = static_cast<int>(GameDataMgr::Instance().CurrentLevelId());
    const std::string file = settings.FilePath().string();
    const std::string landed = "\"" + std::string(ConstData::StageID) + "\": " + std::to_string(level + 1);
    int opened = 0, saved = 0;
    for (auto _ : state) {
        state.PauseTiming();
        UI::UIManager::Instance().CloseView(UIViewFlag::ui_game_result);
        game.Rt().Tick(Frame);
        // Back to the level being played, on disk too, so the win has a change to save.
        settings.SetInt(ConstData::StageID, level);
        settings.Save();
        LandSaves();
        state.ResumeTiming();

        UI::UIManager::Instance().OpenView(UIViewFlag::ui_game_result, UI::ResultInfo{true, 2});

        state.PauseTiming();
        opened += UI::UIManager::Instance().IsOpen(UIViewFlag::ui_game_result);
        LandSaves();
        std::string text;
        saved += Engine::AtomicFile::ReadText(file, text) == 0 && text.find(landed) != std::string::npos;
        state.ResumeTiming();
    }
    // 1 when every iteration opened the view and its save landed.
    state.counters["opened"] = benchmark::Counter(opened, benchmark::Counter::kAvgIterations);
    state.counters["saved"] = benchmark::Counter(saved, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ResultView_Open)->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(300);
