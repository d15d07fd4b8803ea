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

namespace Tools {

namespace {

// A turn lasts at most a few seconds of rolling and braking; this bounds a broken level.
constexpr long FramesPerLaunch = 60 * 15;
constexpr long FramesOverhead = 60 * 6;

void FreshGame() {
    SingletonRegistry::DestroyAllForTests();
    Engine::Gui::Reset();
    RegisterGameServices();
}

}  // namespace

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
    FreshGame();
    // The enter view builds the stored level: start on this one, no extra build.
    Engine::StoredSettings::Instance().SetInt(ConstData::StageID, static_cast<int>(level));
    PlayOutcome result;
    {
        Engine::Runtime runtime;
        if (!runtime.LoadScene("Scenes/Main")) {
            result.Error = "the start-up scene Scenes/Main does not load";
            return result;
        }
        AutoPlayer bot({{level, plan}});
        const long limit = FramesOverhead + FramesPerLaunch * static_cast<long>(plan.size() + 1);
        long frame = 0;
        for (; frame < limit && !bot.Finished(); ++frame) {
            bot.Step(runtime);
            runtime.Tick(FrameDelta);
            if (!waitForResult && !bot.Outcomes().empty() && (bot.Outcomes().back().Complete || bot.PlanSpent()))
                break;
        }
        if (!bot.Outcomes().empty()) result = bot.Outcomes().front();
        result.Frames = frame;
        if (!result.Started && result.Error.empty())
            result.Error = "level " + std::to_string(level) + " did not start (see the log)";
    }
    FreshGame();
    return result;
}

}  // namespace Tools
