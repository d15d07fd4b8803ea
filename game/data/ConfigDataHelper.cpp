#include "game/data/ConfigDataHelper.h"

#include "engine/core/Error.h"
#include "engine/core/Number.h"

#include <cmath>
#include <string>

namespace Common::Data {
namespace {

std::vector<std::string_view> Pieces(std::string_view text, char split) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (std::size_t at = text.find(split); at != std::string_view::npos; at = text.find(split, start)) {
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

bool TryFloat(std::string_view text, float& out) {
    float value = 0;
    if (!Engine::Number::TryParse(text, value) || !std::isfinite(value)) return false;
    out = value;
    return true;
}

}  // namespace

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
    for (std::string_view piece : Pieces(str, split)) {
        int32_t value = 0;
        if (Engine::Number::TryParse(piece, value)) list.push_back(value);
    }
    return list;
}

std::vector<float> ConfigDataHelper::ParseToFloatList(std::string_view str, char split) {
    std::vector<float> list;
    if (str.empty()) return list;
    for (std::string_view piece : Pieces(str, split)) {
        float value = 0;
        if (TryFloat(piece, value)) list.push_back(value);
    }
    return list;
}

Engine::Vec3 ConfigDataHelper::ParseToVector3(std::string_view str, char split) {
    Engine::Vec3 v;
    if (str.empty()) return v;
    const std::vector<std::string_view> pieces = Pieces(str, split);
    v.x = RequireFloat(pieces[0]);
    if (pieces.size() > 1) v.y = RequireFloat(pieces[1]);
    if (pieces.size() > 2) v.z = RequireFloat(pieces[2]);
    return v;
}

std::vector<Engine::Vec2> ConfigDataHelper::ParseToVector2(std::string_view oriStr, char split1, char split2) {
    std::vector<Engine::Vec2> points;
    if (oriStr.empty()) return points;
    for (std::string_view item : Pieces(oriStr, split1)) {
        if (item.empty()) continue;
        const std::vector<std::string_view> parts = Pieces(item, split2);
        if (parts.size() < 2) continue;
        points.emplace_back(RequireFloat(parts[0]), RequireFloat(parts[1]));
    }
    return points;
}

float ConfigDataHelper::RequireFloat(std::string_view str) {
    float value = 0;
    if (!TryFloat(str, value)) throw Engine::FormatError("\"" + std::string(str) + "\" is not a number");
    return value;
}

}  // namespace Common::Data
