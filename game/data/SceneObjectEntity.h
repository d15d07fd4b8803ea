#pragma once

#include "game/core/SceneObjectType.h"
#include "game/data/IStaticDataEntity.h"

#include <cstdint>
#include <string>

namespace Common::Data {

/// One kind of scene object.
struct SceneObjectEntity : IStaticDataEntity {
    SceneObjectType Type = SceneObjectType{};
    int32_t Score = 0;
    float CdTime = 0;
    int32_t Energy = 0;
    /// First level at which the kind is available.
    int32_t UnlockLevel = 0;
    /// Length in world units (the cell holds tenths).
    float Width = 0;
    /// Full resource path of the object template.
    std::string PrefPath;
};

}  // namespace Common::Data
