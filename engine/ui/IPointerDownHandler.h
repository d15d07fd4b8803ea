#pragma once

#include "engine/ui/PointerEventData.h"

namespace Engine {

/// Implemented by components that want to know when the pointer is pressed on the element; the handler becomes the press target.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

}  // namespace Engine
