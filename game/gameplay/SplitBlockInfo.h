#pragma once

#include "engine/core/Vec3.h"

#include <cstdint>

/// Payload of SetSplitCntTip: where a split block stands and its multiplier.
struct SplitBlockInfo {
    Engine::Vec3 BlockPos;
    int32_t SplitMultiple = 0;
};
