#include "game/data/GameConfig.h"

#include "engine/core/Number.h"
#include "game/data/ConfigDataHelper.h"
#include "game/data/TableText.h"

namespace Common::Data {
namespace {

constexpr const char* FieldNames[] = {
    "LauncherForce", "AimingLineCornerCnt", "DestroyWaitTime",     "SplitLimitNum",      "SplitAngle",
    "SplitRadius",   "SpeedDownC",          "SpeedDownTimeByWall", "SpeedDownTimeByBall", "SpeedDownStartTime",
    "FlashDuration", "FlashPurpleAlphas",   "FlashBlueAlphas",
};

/// What the named field of setting `id` reads its value as; none for a setting without one.
const char* RequiredKind(uint32_t id) {
    switch (id) {
        case 3: case 4: case 8: case 14: return "an integer";
        case 16: case 17: return "two or more decimals separated by '|'";
        default: return id >= 7 && id <= 15 ? "a decimal number" : nullptr;
    }
}

bool ReadsAs(uint32_t id, std::string_view value) {
    int32_t i = 0;
    float f = 0;
    switch (id) {
        case 3: case 4: case 8: case 14: return Engine::Number::TryParse(value, i);
        case 16: case 17: {
            if (value.empty() || TableText::CountPieces(value, '|') < 2) return false;
            bool ok = true;
            TableText::ForEachPiece(value, '|', [&](std::string_view piece, std::size_t) {
                return ok = ConfigDataHelper::TryParseFloat(piece, f);
            });
            return ok;
        }
        default: return ConfigDataHelper::TryParseFloat(value, f);
    }
}

std::string FieldName(uint32_t id) {
    for (std::size_t i = 0; i < GameConfig::RequiredIds.size(); ++i)
        if (GameConfig::RequiredIds[i] == id) return FieldNames[i];
    return {};
}

}  // namespace

std::optional<GameEntity> GameConfig::ParseEntity(const StaticDataRow& args) {
    args.Require(2);
    GameEntity e;
    e.ID = args.Uint(0);
    e.Value = args.At(1);
    int32_t i = 0;
    if (Engine::Number::TryParse(e.Value, i)) e.IntValue = i;
    e.FloatValue = ConfigDataHelper::ParseToFloat(e.Value);
    // A required setting that does not read would start the game with 0 in its place (balls
    // that cannot move for a force of "9OO"): it stops the load like a missing one.
    if (const char* kind = RequiredKind(e.ID); kind && !ReadsAs(e.ID, e.Value))
        throw args.ErrorAt(1, "setting " + std::to_string(e.ID) + " (" + FieldName(e.ID) + ") is not " + kind);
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
    // Both alpha lists read whole with at least two entries (ParseEntity checked): the wall
    // lights index rest and lit.
    std::vector<float> purple = ConfigDataHelper::ParseToFloatList(d.at(16).Value, '|');
    std::vector<float> blue = ConfigDataHelper::ParseToFloatList(d.at(17).Value, '|');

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
