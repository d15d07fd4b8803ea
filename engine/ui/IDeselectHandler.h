#pragma once

#include "engine/ui/BaseEventData.h"

namespace Engine {

/// Implemented by components that want to know when the element stops being the selection.
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect(BaseEventData& eventData) = 0;
};

}  // namespace Engine
