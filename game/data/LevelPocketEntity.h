#pragma once

#include "game/data/IStaticDataEntity.h"

#include <array>

namespace Common::Data {

/// One row of a level's hole grid; ID is the grid row, 0 (far edge) to 16.
struct LevelPocketEntity : IStaticDataEntity {
    /// Column 0 to 8: whether that tile has a hole.
    std::array<bool, 9> IsHoles{};
};

}  // namespace Common::Data
