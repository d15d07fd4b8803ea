#pragma once

#include "engine/ui/PointerEventData.h"

namespace Engine {

/// Implemented by components that want to know when a scroll wheel or gesture over the element.
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& eventData) = 0;
};

}  // namespace Engine
