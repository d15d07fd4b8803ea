/*
 * Answers questions about scene objects by kind. A load parses the rows into DataDic by id, then
 * indexes them by kind. The queries go from kind to id to row, so they depend on the index
 * matching DataDic.
 */
#include "game/data/SceneObjectConfig.h"


namespace Common::Data {

const SceneObjectEntity* SceneObjectConfig::GetEntityByType(SceneObjectType type) const {
    auto it = m_DataDicByType.find(type);
    return it == m_DataDicByType.end() ? nullptr : GetEntityByID(it->second);
}

const std::string* SceneObjectConfig::GetPath(SceneObjectType type) const {
    const SceneObjectEntity* e = GetEntityByType(type);
    return e ? &e->PrefPath : nullptr;
}

float SceneObjectConfig::GetWidthByType(SceneObjectType type) const {
    const SceneObjectEntity* e = GetEntityByType(type);
    return e ? e->Width : 0.0f;
}

std::vector<SceneObjectType> SceneObjectConfig::GetUnlockObjects(uint32_t level) const {
    std::vector<SceneObjectType> kinds;
    // Both sides widen to 64 bits: compared directly with the unsigned level, an UnlockLevel of -1
    // would turn into 4294967295 and the kind would stay locked.
    for (const auto& [type, id] : m_DataDicByType)
        if (static_cast<int64_t>(DataDic.at(id).UnlockLevel) <= static_cast<int64_t>(level)) kinds.push_back(type);
    return kinds;
}

std::optional<SceneObjectEntity> SceneObjectConfig::ParseEntity(const StaticDataRow& args) {
    using Blank = StaticDataRow::Blank;
    args.Require(8);
    SceneObjectEntity e;
    e.ID = args.Uint(0);
    e.Type = static_cast<SceneObjectType>(args.Int(1));
    // The numbers after the kind may be left blank (0); text that is no number is logged.
    e.Score = args.Int(2, Blank::Zero);
    e.CdTime = args.Float(3, Blank::Zero);
    e.Energy = args.Int(4, Blank::Zero);
    e.UnlockLevel = args.Int(5, Blank::Zero);
    // Dividing by 10.0 keeps the tenths: a cell of 15 gives 1.5, where integer division would give
    // 1.
    e.Width = static_cast<float>(args.Int(6, Blank::Zero) / 10.0);
    e.PrefPath = args.At(7);
    return e;
}

void SceneObjectConfig::AfterDataImported() {
    // An id left from an earlier load could name a row that is gone, and DataDic.at in
    // GetUnlockObjects would then throw.
    m_DataDicByType.clear();
    for (const auto& [id, row] : DataDic) m_DataDicByType[row.Type] = id;
}

}  // namespace Common::Data
