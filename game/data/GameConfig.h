#pragma once

#include "game/data/GameEntity.h"
#include "game/data/StaticDataBase.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Common::Data {

/// The game settings, "GameConfig.csv": ID, Value. The named fields come from the rows
/// with the ids given beside them; every one of those rows is required.
class GameConfig : public StaticDataBase<GameConfig, GameEntity> {
public:
    int32_t LauncherForce = 0;          ///< 3
    int32_t AimingLineCornerCnt = 0;    ///< 4
    float DestroyWaitTime = 0;          ///< 7, seconds
    int32_t SplitLimitNum = 0;          ///< 8
    float SplitAngle = 0;               ///< 9, degrees
    float SplitRadius = 0;              ///< 10, world units
    float SpeedDownC = 0;               ///< 11, velocity factor
    float SpeedDownTimeByWall = 0;      ///< 12, seconds
    float SpeedDownTimeByBall = 0;      ///< 13, seconds
    int32_t SpeedDownStartTime = 0;     ///< 14, whole seconds
    float FlashDuration = 0;            ///< 15, seconds
    std::vector<float> FlashPurpleAlphas = {0, 0};  ///< 16, "a|b"
    std::vector<float> FlashBlueAlphas = {0, 0};    ///< 17, "a|b"

    /// The ids the named fields are read from, in field order.
    static constexpr std::array<uint32_t, 13> RequiredIds = {3, 4, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};

protected:
    std::optional<GameEntity> ParseEntity(const StaticDataRow& args) override;
    /// Throws StaticDataError naming every missing required id.
    void AfterDataImported() override;
};

}  // namespace Common::Data
