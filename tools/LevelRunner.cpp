#include "tools/LevelRunner.h"

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/StoredSettings.h"
#include "engine/ui/Gui.h"
#include "game/core/ConstData.h"
#include "game/core/GameMain.h"
#include "game/core/GameTypes.h"
#include "game/data/LevelConfig.h"
#include "game/data/StaticDataReader.h"
#include "game/core/SingletonRegistry.h"
#include "game/ui/GameServicesWiring.h"
#include "tools/AutoPlayer.h"

#include <chrono>

namespace Tools {

namespace {

// A turn lasts at most a few seconds of rolling and braking; this bounds a broken level.
constexpr long FramesPerLaunch = 60 * 15;
constexpr long FramesOverhead = 60 * 6;

LevelRunner::Totals g_Spent;

double Since(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

void FreshGame() {
    SingletonRegistry::DestroyAllForTests();
    Engine::Gui::Reset();
    RegisterGameServices();
}

/// One fresh game that plays `entries` in order; one outcome per entry.
std::vector<PlayOutcome> RunGame(const std::vector<AutoPlayer::Entry>& entries, bool waitForResult) {
    const auto started = std::chrono::steady_clock::now();
    ++g_Spent.Plays;
    FreshGame();
    // The enter view builds the stored level: start on the first one, no extra build.
    Engine::StoredSettings::Instance().SetInt(ConstData::StageID, static_cast<int>(entries.front().Level));
    std::vector<PlayOutcome> results(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) results[i].Level = entries[i].Level;
    {
        Engine::Runtime runtime;
        if (!runtime.LoadScene("Scenes/Main")) {
            for (PlayOutcome& r : results) r.Error = "the start-up scene Scenes/Main does not load";
            return results;
        }
        AutoPlayer bot(entries);
        long limit = 0;
        for (const AutoPlayer::Entry& e : entries)
            limit += FramesOverhead + FramesPerLaunch * static_cast<long>(e.Launches.size() + 1);
        long frame = 0;
        bool playing = false;
        for (; frame < limit && !bot.Finished(); ++frame) {
            bot.Step(runtime);
            if (!playing && !bot.Outcomes().empty() && bot.Outcomes().front().Started) {
                playing = true;
                g_Spent.StartSeconds += Since(started);
            }
            runtime.Tick(LevelRunner::FrameDelta);
            if (!waitForResult && !bot.Outcomes().empty() && (bot.Outcomes().back().Complete || bot.PlanSpent()))
                break;
        }
        for (std::size_t i = 0; i < bot.Outcomes().size() && i < results.size(); ++i) results[i] = bot.Outcomes()[i];
        if (entries.size() == 1) results.front().Frames = frame;
        g_Spent.Frames += frame;
        for (std::size_t i = 0; i < results.size(); ++i)
            if (!results[i].Started && results[i].Error.empty())
                results[i].Error = "level " + std::to_string(entries[i].Level) + " did not start (see the log)";
    }
    FreshGame();
    g_Spent.Seconds += Since(started);
    return results;
}

}  // namespace

LevelRunner::Totals LevelRunner::Spent() { return g_Spent; }

bool LevelRunner::Prepare(const std::filesystem::path& resources, const std::filesystem::path& dataDir) {
    // Every play is a fresh game that reads the tables again: say what is wrong once.
    Engine::Log::SetConsoleRepeatsSuppressed(true);
    Engine::Resources::SetRoot(resources);
    Engine::StoredSettings::SetDataDirectory(dataDir);
    RegisterGameTypes();
    return Engine::Layers::Load();
}

std::optional<std::vector<LevelInfo>> LevelRunner::Levels(std::string& error) {
    FreshGame();
    auto& data = GameMain::Instance().StaticData();
    data.SetReader(std::make_unique<Common::Data::StaticDataReader>());
    std::vector<LevelInfo> out;
    for (const std::string& failure : data.LoadStartupTables()) error += (error.empty() ? "" : "; ") + failure;
    if (const auto* cfg = data.LevelCfg(); cfg && error.empty())
        for (const auto& [id, row] : cfg->DataDic) out.push_back({id, row.LauncherCnt, row.Stars, row.Fault});
    FreshGame();
    if (!error.empty()) return std::nullopt;
    return out;
}

PlayOutcome LevelRunner::Play(uint32_t level, const Plan& plan, bool waitForResult) {
    return RunGame({{level, plan}}, waitForResult).front();
}

std::vector<PlayOutcome> LevelRunner::PlaySession(const std::vector<AutoPlayer::Entry>& entries) {
    if (entries.empty()) return {};
    return RunGame(entries, true);
}

}  // namespace Tools
