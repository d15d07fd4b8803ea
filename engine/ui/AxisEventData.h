/*
 * Pairs a navigation direction with its vector, as the event that move handlers receive.
 */
#pragma once

#include "engine/core/Vec2.h"
#include "engine/ui/BaseEventData.h"

namespace Engine {

enum class MoveDirection { Left, Up, Right, Down, None };

/// A navigation move.
struct AxisEventData : BaseEventData {
    Vec2 MoveVector;
    MoveDirection Direction = MoveDirection::None;
};

}  // namespace Engine
