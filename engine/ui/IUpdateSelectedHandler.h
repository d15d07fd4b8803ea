#pragma once

#include "engine/ui/BaseEventData.h"

namespace Engine {

/// Implemented by components that want to know when every frame while the element is selected.
class IUpdateSelectedHandler {
public:
    virtual ~IUpdateSelectedHandler() = default;
    virtual void OnUpdateSelected(BaseEventData& eventData) = 0;
};

}  // namespace Engine
