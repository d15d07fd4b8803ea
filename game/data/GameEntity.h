#pragma once

#include "game/data/IStaticDataEntity.h"

#include <cstdint>
#include <string>

namespace Common::Data {

/// One game setting: its text and that text read as a number.
struct GameEntity : IStaticDataEntity {
    std::string Value;
    /// 0 when Value is not an integer (so "2.5" gives 0).
    int32_t IntValue = 0;
    /// 0 when Value is not a decimal number.
    float FloatValue = 0;
};

}  // namespace Common::Data
