#include "game/data/GameConfig.h"

#include "engine/core/Number.h"
#include "game/data/ConfigDataHelper.h"

namespace Common::Data {
namespace {

constexpr const char* FieldNames[] = {
    "LauncherForce", "AimingLineCornerCnt", "DestroyWaitTime",     "SplitLimitNum",      "SplitAngle",
    "SplitRadius",   "SpeedDownC",          "SpeedDownTimeByWall", "SpeedDownTimeByBall", "SpeedDownStartTime",
    "FlashDuration", "FlashPurpleAlphas",   "FlashBlueAlphas",
};

}  // namespace

std::optional<GameEntity> GameConfig::ParseEntity(const StaticDataRow& args) {
    args.Require(2);
    GameEntity e;
    e.ID = ConfigDataHelper::ParseToUint(args.At(0));
    e.Value = args.At(1);
    int32_t i = 0;
    if (Engine::Number::TryParse(e.Value, i)) e.IntValue = i;
    e.FloatValue = ConfigDataHelper::ParseToFloat(e.Value);
    return e;
}

void GameConfig::AfterDataImported() {
    std::string missing;
    for (std::size_t i = 0; i < RequiredIds.size(); ++i) {
        if (DataDic.contains(RequiredIds[i])) continue;
        if (!missing.empty()) missing += ", ";
        missing += std::to_string(RequiredIds[i]) + " (" + FieldNames[i] + ")";
    }
    if (!missing.empty()) throw StaticDataError(CsvName(), 0, 0, {}, "required setting ids missing: " + missing);

    const auto& d = DataDic;
    // The wall lights index both entries (rest, lit): a shorter list would be read past its end.
    std::vector<float> purple = ConfigDataHelper::ParseToFloatList(d.at(16).Value, '|');
    std::vector<float> blue = ConfigDataHelper::ParseToFloatList(d.at(17).Value, '|');
    for (auto [id, list] : {std::pair{16u, &purple}, std::pair{17u, &blue}})
        if (list->size() < 2)
            throw StaticDataError(CsvName(), 0, 0, {},
                                  "setting " + std::to_string(id) + " needs two alphas \"rest|lit\", has \"" +
                                      d.at(id).Value + "\"");

    LauncherForce = d.at(3).IntValue;
    AimingLineCornerCnt = d.at(4).IntValue;
    DestroyWaitTime = d.at(7).FloatValue;
    SplitLimitNum = d.at(8).IntValue;
    SplitAngle = d.at(9).FloatValue;
    SplitRadius = d.at(10).FloatValue;
    SpeedDownC = d.at(11).FloatValue;
    SpeedDownTimeByWall = d.at(12).FloatValue;
    SpeedDownTimeByBall = d.at(13).FloatValue;
    SpeedDownStartTime = d.at(14).IntValue;
    FlashDuration = d.at(15).FloatValue;
    FlashPurpleAlphas = std::move(purple);
    FlashBlueAlphas = std::move(blue);
}

}  // namespace Common::Data
