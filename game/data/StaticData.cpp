#include "game/data/StaticData.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/core/GameDebug.h"

namespace Common::Data {
namespace {

/// Loads one table; null (and a line in `failures`) when it is missing or broken.
template <class Table>
std::unique_ptr<Table> LoadTable(const char* name, const IStaticDataReader* reader,
                                 std::vector<std::string>& failures) {
    auto table = std::make_unique<Table>();
    table->Init(name, reader);
    try {
        if (table->ParseCfg(2)) return table;
        failures.push_back(std::string(name) + " could not be read");
    } catch (const std::exception& e) {
        GameDebug::LogError(e.what());
        failures.emplace_back(e.what());
    }
    return nullptr;
}

/// Progression counts from 1 to the number of rows. A row that cannot be played costs that
/// level only (the enter view skips it). A missing number shifts every level after it past
/// the last one progression reaches: those are named unreachable. A table without a
/// playable level cannot start the game.
void CheckLevels(const LevelConfig& levels, std::vector<std::string>& failures) {
    if (levels.DataDic.empty()) {
        failures.push_back(levels.CsvName() + " has no levels");
        return;
    }
    const auto count = static_cast<uint32_t>(levels.GetMaxLevelNum());
    bool playable = false;
    uint32_t missing = 0;
    uint32_t expect = 1;
    for (const auto& [id, row] : levels.DataDic) {
        if (id != expect && missing == 0) missing = expect;
        expect = id + 1;
        playable = playable || (row.Fault.empty() && id <= count);
    }
    if (missing != 0)
        Engine::Log::Error(Engine::Format(
            "=== {0}: level {1} is missing; progression plays levels 1 to {2} (the number of rows), so levels "
            "{3} to {4} can never be reached ===",
            levels.CsvName(), missing, count, count + 1, levels.DataDic.rbegin()->first));
    if (!playable) failures.push_back(levels.CsvName() + " has no level that can be played");
}

void CheckSceneObjects(const SceneObjectConfig& kinds, std::vector<std::string>& failures) {
    const std::pair<SceneObjectType, const char*> needed[] = {
        {SceneObjectType::LauncherObject, "LauncherObject"},
        {SceneObjectType::GroundNoHole, "GroundNoHole"},
        {SceneObjectType::GroundHole, "GroundHole"},
    };
    for (const auto& [type, name] : needed) {
        const std::string* path = kinds.GetPath(type);
        if (!path || path->empty())
            failures.push_back(Engine::Format("{0} has no template path for {1} ({2})", kinds.CsvName(), name,
                                              static_cast<int>(type)));
    }
}

}  // namespace

std::vector<std::string> StaticData::InitConfig(std::unique_ptr<IStaticDataReader> reader) {
    if (m_Initialized) return {};
    m_Reader = std::move(reader);
    std::vector<std::string> failures = LoadStartupTables();
    m_Initialized = true;
    return failures;
}

std::vector<std::string> StaticData::LoadStartupTables() {
    std::vector<std::string> failures;
    m_GameCfg = LoadTable<GameConfig>("GameConfig.csv", m_Reader.get(), failures);
    m_LevelCfg = LoadTable<LevelConfig>("LevelConfig.csv", m_Reader.get(), failures);
    m_SceneObjectCfg = LoadTable<SceneObjectConfig>("SceneObjectConfig.csv", m_Reader.get(), failures);
    if (m_LevelCfg) CheckLevels(*m_LevelCfg, failures);
    if (m_SceneObjectCfg) CheckSceneObjects(*m_SceneObjectCfg, failures);
    return failures;
}

void StaticData::ReadLevelPocketInfo(uint32_t levelId) {
    m_LevelPocketCfg.reset();
    auto grid = std::make_unique<LevelPocketConfig>();
    grid->Init(Engine::Format("Level/LevelPocket_{0}.csv", levelId), m_Reader.get());
    try {
        if (grid->ParseCfg(1)) m_LevelPocketCfg = std::move(grid);
    } catch (const std::exception& e) {
        // A half-read grid would build a level with holes missing: the level gets no grid.
        Engine::Log::Error(std::string("=== ") + e.what() + " ===");
    }
}

}  // namespace Common::Data
