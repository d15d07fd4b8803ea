#pragma once

#include "engine/core/Vec3.h"
#include "game/gameplay/FlashDir.h"

/// One flash: the quarter and the world point of the hit.
struct FlashData {
    FlashDir Type = FlashDir::LeftUp;
    Engine::Vec3 Pos;
};
