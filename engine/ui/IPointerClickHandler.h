#pragma once

#include "engine/ui/PointerEventData.h"

namespace Engine {

/// Implemented by components that want to know when pressed and released on the same element, unless a drag of another element took over.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

}  // namespace Engine
