#pragma once

#include "game/data/LevelEntity.h"
#include "game/data/StaticDataBase.h"

#include <map>

namespace Common::Data {

/// The levels, "LevelConfig.csv": ID, LevelID, StartWorldPos, LevelPrefName, StartDir,
/// LauncherCnt, LauncherReboundCnt, AimingLineMaxLength, SplitOffsetRange, Stars, TargetPoses.
class LevelConfig : public StaticDataBase<LevelConfig, LevelEntity> {
public:
    /// The number of level rows (not the largest id).
    int32_t GetMaxLevelNum() const { return static_cast<int32_t>(DataDic.size()); }
    /// The row whose LevelID is `levelId`, or null.
    const LevelEntity* GetEntityByStageId(uint32_t levelId) const;
    /// LevelPrefName of that row, or null.
    const std::string* GetLevelPrefName(uint32_t levelId) const;

protected:
    std::optional<LevelEntity> ParseEntity(const StaticDataRow& args) override;
    void AfterDataImported() override;

private:
    /// LevelID to row id; of two rows with the same LevelID the later id wins.
    std::map<uint32_t, uint32_t> m_LevelsDic;
};

}  // namespace Common::Data
