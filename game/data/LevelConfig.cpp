#include "game/data/LevelConfig.h"

#include "game/data/ConfigDataHelper.h"

namespace Common::Data {

const LevelEntity* LevelConfig::GetEntityByStageId(uint32_t levelId) const {
    auto it = m_LevelsDic.find(levelId);
    return it == m_LevelsDic.end() ? nullptr : GetEntityByID(it->second);
}

const std::string* LevelConfig::GetLevelPrefName(uint32_t levelId) const {
    const LevelEntity* e = GetEntityByStageId(levelId);
    return e ? &e->LevelPrefName : nullptr;
}

std::optional<LevelEntity> LevelConfig::ParseEntity(const StaticDataRow& args) {
    using H = ConfigDataHelper;
    args.Require(11);
    LevelEntity e;
    e.ID = H::ParseToUint(args.At(0));
    e.LevelID = H::ParseToUint(args.At(1));
    e.StartWorldPos = H::ParseToVector3(args.At(2), '|');
    e.LevelPrefName = args.At(3);
    e.StartDir = H::ParseToVector3(args.At(4), '|');
    e.LauncherCnt = H::ParseToInt(args.At(5));
    e.LauncherReboundCnt = H::ParseToInt(args.At(6));
    e.AimingLineMaxLength = H::ParseToFloat(args.At(7));
    e.SplitOffsetRange = H::ParseToFloatList(args.At(8), '|');
    e.Stars = H::ParseToIntList(args.At(9), '|');
    e.TargetPoses = H::ParseToVector2(args.At(10), '|', '_');
    return e;
}

void LevelConfig::AfterDataImported() {
    // A reload starts the index afresh: levels that left the table must not stay reachable.
    m_LevelsDic.clear();
    for (const auto& [id, row] : DataDic) m_LevelsDic[row.LevelID] = id;
}

}  // namespace Common::Data
