#pragma once

#include <cstdint>

/// Movement patterns of blocks.
enum class BlockItemAnimType : std::int32_t { Down = 0, Right = 1, Left = 2, Right_Left = 3 };
