#pragma once

#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "game/data/IStaticDataEntity.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Common::Data {

/// One level. ID and LevelID carry the same number, 1 to the number of levels.
struct LevelEntity : IStaticDataEntity {
    uint32_t LevelID = 0;
    Engine::Vec3 StartWorldPos;
    /// Template name under "Prefabs/Level/".
    std::string LevelPrefName;
    Engine::Vec3 StartDir;
    /// Balls the player has for the level.
    int32_t LauncherCnt = 0;
    /// Wall rebounds the aiming line follows.
    int32_t LauncherReboundCnt = 0;
    /// Total length of the aiming line, world units.
    float AimingLineMaxLength = 0;
    std::vector<float> SplitOffsetRange;
    /// Balls left for 3 stars, then for 2; empty: always 3.
    std::vector<int32_t> Stars;
    std::vector<Engine::Vec2> TargetPoses;
    /// Why the row cannot be played (a cell that does not read), empty for a sound row. Such a
    /// row keeps its number so that progression past it still counts every level.
    std::string Fault;
};

}  // namespace Common::Data
