#pragma once

#include <cstdint>

/// Which table wall a block is; Inner for blocks inside the table.
enum class WallPosType : std::int32_t { Up = 0, Down = 1, Left = 2, Right = 3, Inner = 4 };
