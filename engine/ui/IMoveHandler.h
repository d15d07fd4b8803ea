#pragma once

#include "engine/ui/AxisEventData.h"

namespace Engine {

/// Implemented by components that want to know when a navigation move (arrow keys, pad) while the element is selected.
class IMoveHandler {
public:
    virtual ~IMoveHandler() = default;
    virtual void OnMove(AxisEventData& eventData) = 0;
};

}  // namespace Engine
