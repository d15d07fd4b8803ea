#pragma once

#include "game/data/GameConfig.h"
#include "game/data/IStaticDataReader.h"
#include "game/data/LevelConfig.h"
#include "game/data/LevelPocketConfig.h"
#include "game/data/SceneObjectConfig.h"

#include <memory>
#include <string>
#include <vector>

namespace Common::Data {

/// The root of the game's tables, owned by GameMain for the whole process. A table that is
/// missing or failed to load is null.
class StaticData {
public:
    /// The cell separator of every table.
    static constexpr char SPLIT = ',';

    bool IsInitialized() const { return m_Initialized; }
    /// Set once the start-up loads have run, whatever their outcome: there is no retry.
    void MarkInitialized() { m_Initialized = true; }
    /// The reader of every later load.
    void SetReader(std::unique_ptr<IStaticDataReader> reader) { m_Reader = std::move(reader); }

    /// Once: keeps `reader`, loads the start-up tables, marks the data initialised.
    /// Returns the failures LoadStartupTables reports (empty when already initialised).
    std::vector<std::string> InitConfig(std::unique_ptr<IStaticDataReader> reader);

    /// Loads "GameConfig.csv", "LevelConfig.csv" and "SceneObjectConfig.csv", in that order,
    /// each on its own: one that fails does not keep the others from loading. Returns one
    /// text per table that is missing, failed, or lacks what the game needs (levels numbered
    /// 1 to N, the ball and tile kinds); empty when the game can start.
    std::vector<std::string> LoadStartupTables();

    /// Loads the hole grid of `levelId`, dropping the previous level's. A missing file leaves
    /// LevelPocketCfg null; so does a broken one, which is logged with its file and line.
    void ReadLevelPocketInfo(uint32_t levelId);

    const GameConfig* GameCfg() const { return m_GameCfg.get(); }
    const LevelConfig* LevelCfg() const { return m_LevelCfg.get(); }
    const SceneObjectConfig* SceneObjectCfg() const { return m_SceneObjectCfg.get(); }
    const LevelPocketConfig* LevelPocketCfg() const { return m_LevelPocketCfg.get(); }

private:
    bool m_Initialized = false;
    std::unique_ptr<IStaticDataReader> m_Reader;
    std::unique_ptr<GameConfig> m_GameCfg;
    std::unique_ptr<LevelConfig> m_LevelCfg;
    std::unique_ptr<SceneObjectConfig> m_SceneObjectCfg;
    std::unique_ptr<LevelPocketConfig> m_LevelPocketCfg;
};

}  // namespace Common::Data
