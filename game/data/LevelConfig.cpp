#include "game/data/LevelConfig.h"

#include "engine/core/Log.h"
#include "game/data/ConfigDataHelper.h"

#include <string>

namespace Common::Data {

const LevelEntity* LevelConfig::GetEntityByStageId(uint32_t levelId) const {
    auto it = m_LevelsDic.find(levelId);
    return it == m_LevelsDic.end() ? nullptr : GetEntityByID(it->second);
}

const std::string* LevelConfig::GetLevelPrefName(uint32_t levelId) const {
    const LevelEntity* e = GetEntityByStageId(levelId);
    return e ? &e->LevelPrefName : nullptr;
}

namespace {

void ParseCells(const StaticDataRow& args, LevelEntity& e) {
    args.Require(11);
    e.LevelID = args.Uint(1);
    e.StartWorldPos = args.Vector3(2, '|');
    e.LevelPrefName = args.At(3);
    e.StartDir = args.Vector3(4, '|');
    e.LauncherCnt = args.Int(5);
    e.LauncherReboundCnt = args.Int(6);
    e.AimingLineMaxLength = args.Float(7);
    e.SplitOffsetRange = args.FloatList(8, '|');
    e.Stars = args.IntList(9, '|');
    e.TargetPoses = args.Vector2(10, '|', '_');
    // A cell that did not read would play the level with 0 in its place (a level without
    // launches can never be passed): the first such cell makes the row unplayable.
    if (!args.Faults().empty()) throw args.ErrorOf(args.Faults().front());
    if (e.LevelID != e.ID)
        throw StaticDataError(args.File(), args.Line(), 2, args.At(1),
                              "LevelID must equal ID " + std::to_string(e.ID));
}

std::string Describe(const StaticDataRow& args, const Engine::Error& e) {
    if (dynamic_cast<const StaticDataError*>(&e)) return e.what();
    return args.ErrorAtLastCell(e.what()).what();
}

}  // namespace

std::optional<LevelEntity> LevelConfig::ParseEntity(const StaticDataRow& args) {
    // One bad row costs one level, not the game: the row keeps its number and says why it
    // cannot be played, and the other levels load.
    LevelEntity e;
    try {
        e.ID = ConfigDataHelper::ParseToUint(args.At(0));
        // A cell that is not a number reads as 0 too.
        if (e.ID == 0) throw StaticDataError(args.File(), args.Line(), 1, args.At(0), "levels are numbered from 1");
    } catch (const Engine::Error& error) {
        Engine::Log::Error("=== " + Describe(args, error) + "; the row is skipped ===");
        return std::nullopt;
    }
    try {
        ParseCells(args, e);
    } catch (const Engine::Error& error) {
        LevelEntity broken;
        broken.ID = broken.LevelID = e.ID;
        broken.Fault = Describe(args, error);
        Engine::Log::Error("=== " + broken.Fault + "; level " + std::to_string(e.ID) + " cannot be played ===");
        return broken;
    }
    return e;
}

void LevelConfig::AfterDataImported() {
    // A reload starts the index afresh: levels that left the table must not stay reachable.
    m_LevelsDic.clear();
    for (const auto& [id, row] : DataDic) m_LevelsDic[row.LevelID] = id;
}

}  // namespace Common::Data
