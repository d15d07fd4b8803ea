#pragma once

#include "engine/ui/BaseEventData.h"

namespace Engine {

/// Implemented by components that want to know when the element becomes the event system's selection.
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect(BaseEventData& eventData) = 0;
};

}  // namespace Engine
