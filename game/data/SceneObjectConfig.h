#pragma once

#include "game/data/SceneObjectEntity.h"
#include "game/data/StaticDataBase.h"

#include <map>
#include <vector>

namespace Common::Data {

/// The kinds of scene objects, "SceneObjectConfig.csv": ID, Type, Score, CdTime, Energy,
/// UnlockLevel, Width (tenths of a unit), PrefPath.
class SceneObjectConfig : public StaticDataBase<SceneObjectConfig, SceneObjectEntity> {
public:
    const SceneObjectEntity* GetEntityByType(SceneObjectType type) const;
    /// PrefPath of the kind, or null.
    const std::string* GetPath(SceneObjectType type) const;
    /// Width of the kind, or 0.
    float GetWidthByType(SceneObjectType type) const;
    /// Every kind whose UnlockLevel is at most `level`, by type value.
    std::vector<SceneObjectType> GetUnlockObjects(uint32_t level) const;

protected:
    std::optional<SceneObjectEntity> ParseEntity(const StaticDataRow& args) override;
    void AfterDataImported() override;

private:
    /// Type to row id; of two rows of one kind the later id wins.
    std::map<SceneObjectType, uint32_t> m_DataDicByType;
};

}  // namespace Common::Data
