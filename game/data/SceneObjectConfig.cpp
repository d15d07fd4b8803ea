#include "game/data/SceneObjectConfig.h"

#include "game/data/ConfigDataHelper.h"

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
    for (const auto& [type, id] : m_DataDicByType)
        if (static_cast<int64_t>(DataDic.at(id).UnlockLevel) <= static_cast<int64_t>(level)) kinds.push_back(type);
    return kinds;
}

std::optional<SceneObjectEntity> SceneObjectConfig::ParseEntity(const StaticDataRow& args) {
    using H = ConfigDataHelper;
    args.Require(8);
    SceneObjectEntity e;
    e.ID = H::ParseToUint(args.At(0));
    e.Type = static_cast<SceneObjectType>(H::ParseToInt(args.At(1)));
    e.Score = H::ParseToInt(args.At(2));
    e.CdTime = H::ParseToFloat(args.At(3));
    e.Energy = H::ParseToInt(args.At(4));
    e.UnlockLevel = H::ParseToInt(args.At(5));
    e.Width = static_cast<float>(H::ParseToInt(args.At(6)) / 10.0);
    e.PrefPath = args.At(7);
    return e;
}

void SceneObjectConfig::AfterDataImported() {
    m_DataDicByType.clear();
    for (const auto& [id, row] : DataDic) m_DataDicByType[row.Type] = id;
}

}  // namespace Common::Data
