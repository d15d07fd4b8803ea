/*
 * Converts table cells to numbers, lists and vectors, with two policies for bad text. Scalars fall
 * back to 0 and lists drop the piece, while the vector parsers go through RequireFloat and throw.
 * Float parsing passes through TryFloat, which adds the finite check and writes its output only on
 * success.
 */
#include "game/data/ConfigDataHelper.h"

#include "engine/core/Error.h"
#include "engine/core/Number.h"
#include "game/data/TableText.h"

#include <cmath>
#include <string>

namespace Common::Data {
namespace {

bool TryFloat(std::string_view text, float& out) {
    float value = 0;
    if (!Engine::Number::TryParse(text, value) || !std::isfinite(value)) return false;
    out = value;
    return true;
}

}  // namespace

// A cell of "0" and an unreadable one give the same result.
uint32_t ConfigDataHelper::ParseToUint(std::string_view str) {
    uint32_t value = 0;
    return Engine::Number::TryParse(str, value) ? value : 0;
}

int32_t ConfigDataHelper::ParseToInt(std::string_view str) {
    int32_t value = 0;
    return Engine::Number::TryParse(str, value) ? value : 0;
}

bool ConfigDataHelper::ParseToBool(std::string_view str) { return ParseToInt(str) != 0; }

float ConfigDataHelper::ParseToFloat(std::string_view str) {
    float value = 0;
    return TryFloat(str, value) ? value : 0.0f;
}

std::vector<int32_t> ConfigDataHelper::ParseToIntList(std::string_view str, char split) {
    std::vector<int32_t> list;
    if (str.empty()) return list;
    // Dropped pieces leave no gap: "1,x,3" split at ',' gives {1, 3}, so a position in the list
    // need not match the piece's.
    TableText::ForEachPiece(str, split, [&](std::string_view piece, std::size_t) {
        int32_t value = 0;
        if (Engine::Number::TryParse(piece, value)) list.push_back(value);
        return true;
    });
    return list;
}

std::vector<float> ConfigDataHelper::ParseToFloatList(std::string_view str, char split) {
    std::vector<float> list;
    if (str.empty()) return list;
    TableText::ForEachPiece(str, split, [&](std::string_view piece, std::size_t) {
        float value = 0;
        if (TryFloat(piece, value)) list.push_back(value);
        return true;
    });
    return list;
}

Engine::Vec3 ConfigDataHelper::ParseToVector3(std::string_view str, char split) {
    Engine::Vec3 v;
    if (str.empty()) return v;
    float* parts[] = {&v.x, &v.y, &v.z};
    TableText::ForEachPiece(str, split, [&](std::string_view piece, std::size_t i) {
        *parts[i] = RequireFloat(piece);
        // Stopping after index 2 keeps `i` inside parts: "1,2,3,4" gives (1, 2, 3) and the 4 is
        // not looked at.
        return i < 2;
    });
    return v;
}

std::vector<Engine::Vec2> ConfigDataHelper::ParseToVector2(std::string_view oriStr, char split1, char split2) {
    std::vector<Engine::Vec2> points;
    if (oriStr.empty()) return points;
    TableText::ForEachPiece(oriStr, split1, [&](std::string_view item, std::size_t) {
        std::string_view parts[2];
        // Stopping after the second part keeps `i` inside parts and caps the count at 2. With ';'
        // and ':', "1:2;5;3:4:9" gives (1, 2) and (3, 4): the lone 5 is skipped and the 9 ignored.
        const std::size_t count = TableText::ForEachPiece(item, split2, [&](std::string_view part, std::size_t i) {
            parts[i] = part;
            return i < 1;
        });
        if (!item.empty() && count > 1) points.emplace_back(RequireFloat(parts[0]), RequireFloat(parts[1]));
        return true;
    });
    return points;
}

bool ConfigDataHelper::TryParseFloat(std::string_view str, float& out) { return TryFloat(str, out); }

float ConfigDataHelper::RequireFloat(std::string_view str) {
    float value = 0;
    if (!TryFloat(str, value)) throw Engine::FormatError("\"" + std::string(str) + "\" is not a number");
    return value;
}

}  // namespace Common::Data
