#pragma once

#include "engine/ui/PointerEventData.h"

namespace Engine {

/// Implemented by components that want to know when the pointer comes over the element or one of its children.
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};

}  // namespace Engine
