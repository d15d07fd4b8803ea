#pragma once

#include <cstdint>

/// The four quarters of the table's wall lights.
enum class FlashDir : std::int32_t { LeftUp = 0, RightUp = 1, LeftDown = 2, RightDown = 3 };
