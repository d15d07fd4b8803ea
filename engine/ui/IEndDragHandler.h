#pragma once

#include "engine/ui/PointerEventData.h"

namespace Engine {

/// Implemented by components that want to know when the dragging pointer is released.
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

}  // namespace Engine
