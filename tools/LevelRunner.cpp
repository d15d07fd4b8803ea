#include "tools/LevelRunner.h"

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SaveWriter.h"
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
#include "tools/ParkedGames.h"

#include <chrono>
#include <functional>
#include <memory>
#include <utility>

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

long LimitFor(const std::vector<AutoPlayer::Entry>& entries) {
    long limit = 0;
    for (const AutoPlayer::Entry& e : entries)
        limit += FramesOverhead + FramesPerLaunch * static_cast<long>(e.Launches.size() + 1);
    return limit;
}

/// One game being played by the bot, frame by frame; made after FreshGame.
struct Game {
    Game(std::vector<AutoPlayer::Entry> entries, bool wait)
        : Bot(entries), Entries(std::move(entries)), Limit(LimitFor(Entries)), Wait(wait) {}
    Engine::Runtime Runtime;
    AutoPlayer Bot;
    std::vector<AutoPlayer::Entry> Entries;
    long Frame = 0;
    long Limit = 0;
    bool Wait = false;
};

/// Plays on until the play ends, or (with the bot parking) until it parks: true then, with
/// the frame's Step made and its Tick not yet. `resumed`: the bot finished this frame's
/// Step already (Resume), so the frame goes on from its Tick.
bool Advance(Game& g, bool resumed, std::function<void()> playing = {}) {
    for (; resumed || (g.Frame < g.Limit && !g.Bot.Finished()); ++g.Frame) {
        if (!resumed) {
            g.Bot.Step(g.Runtime);
            if (playing && !g.Bot.Outcomes().empty() && g.Bot.Outcomes().front().Started) std::exchange(playing, {})();
            if (g.Bot.Parked()) return true;
        }
        resumed = false;
        g.Runtime.Tick(LevelRunner::FrameDelta);
        if (!g.Wait && !g.Bot.Outcomes().empty() && (g.Bot.Outcomes().back().Complete || g.Bot.PlanSpent())) break;
    }
    return false;
}

std::vector<PlayOutcome> Results(const Game& g) {
    std::vector<PlayOutcome> results(g.Entries.size());
    for (std::size_t i = 0; i < results.size(); ++i) results[i].Level = g.Entries[i].Level;
    for (std::size_t i = 0; i < g.Bot.Outcomes().size() && i < results.size(); ++i) results[i] = g.Bot.Outcomes()[i];
    if (results.size() == 1) results.front().Frames = g.Frame;
    for (std::size_t i = 0; i < results.size(); ++i)
        if (!results[i].Started && results[i].Error.empty())
            results[i].Error = "level " + std::to_string(g.Entries[i].Level) + " did not start (see the log)";
    return results;
}

/// A fresh game on the stored level `level`, its start-up scene loaded; null when that does not load.
std::unique_ptr<Game> StartGame(std::vector<AutoPlayer::Entry> entries, bool wait) {
    FreshGame();
    // The enter view builds the stored level: start on the first one, no extra build.
    Engine::StoredSettings::Instance().SetInt(ConstData::StageID, static_cast<int>(entries.front().Level));
    auto g = std::make_unique<Game>(std::move(entries), wait);
    if (!g->Runtime.LoadScene("Scenes/Main")) return nullptr;
    return g;
}

/// One fresh game that plays `entries` in order; one outcome per entry.
std::vector<PlayOutcome> RunGame(const std::vector<AutoPlayer::Entry>& entries, bool waitForResult) {
    const auto started = std::chrono::steady_clock::now();
    ++g_Spent.Plays;
    std::vector<PlayOutcome> results;
    if (std::unique_ptr<Game> g = StartGame(entries, waitForResult)) {
        Advance(*g, false, [&] { g_Spent.StartSeconds += Since(started); });
        results = Results(*g);
        g_Spent.Frames += g->Frame;
    } else {
        results.resize(entries.size());
        for (std::size_t i = 0; i < entries.size(); ++i) {
            results[i].Level = entries[i].Level;
            results[i].Error = "the start-up scene Scenes/Main does not load";
        }
        g_Spent.Seconds += Since(started);
        return results;
    }
    FreshGame();
    g_Spent.Seconds += Since(started);
    return results;
}

/// In a parked game's process: the game it keeps.
std::unique_ptr<Game> g_Kept;

bool GoOn(const Plan& plan, bool park) {
    Game& g = *g_Kept;
    g.Entries.front().Launches = plan;
    g.Limit = LimitFor(g.Entries);
    g.Bot.ParkWhenSpent(park);
    g.Bot.Resume(g.Runtime, plan);
    return g.Bot.Parked() || Advance(g, true);
}

ParkedGames::Hooks KeptGameHooks() {
    ParkedGames::Hooks hooks;
    hooks.Start = [](uint32_t level) {
        g_Kept = StartGame({{level, {}}}, false);
        if (!g_Kept) return false;
        g_Kept->Bot.ParkWhenSpent(true);
        return Advance(*g_Kept, false);
    };
    hooks.Extend = [](const Plan& plan) { return GoOn(plan, true); };
    hooks.Finish = [](const Plan& plan) {
        GoOn(plan, false);
        return Results(*g_Kept).front();
    };
    return hooks;
}

std::unique_ptr<ParkedGames> g_Parked;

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

void LevelRunner::SetParking(bool on) {
    if (on && !g_Parked) {
        // A fork copies only the calling thread: with the save writer's thread gone first,
        // no forked process waits on a lock that thread held; saves are then written at once.
        Engine::SaveWriter::Instance().Shutdown();
        g_Parked = std::make_unique<ParkedGames>(KeptGameHooks());
    }
    if (!on) g_Parked.reset();
}

PlayOutcome LevelRunner::Play(uint32_t level, const Plan& plan, bool waitForResult) {
    if (g_Parked && !waitForResult) {
        const auto started = std::chrono::steady_clock::now();
        if (std::optional<PlayOutcome> o = g_Parked->Play(level, plan)) {
            ++g_Spent.Plays;
            ++g_Spent.Resumed;
            g_Spent.Frames += o->Frames;
            g_Spent.Seconds += Since(started);
            return *o;
        }
    }
    return RunGame({{level, plan}}, waitForResult).front();
}

std::vector<PlayOutcome> LevelRunner::PlaySession(const std::vector<AutoPlayer::Entry>& entries) {
    if (entries.empty()) return {};
    return RunGame(entries, true);
}

}  // namespace Tools
