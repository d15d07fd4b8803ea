#pragma once

#include "engine/ui/PointerEventData.h"

namespace Engine {
class SceneObject;
}

/// A drop target: told which object was dropped on it, with the pointer event of the release.
class IDropable {
public:
    virtual ~IDropable() = default;
    virtual void OnDrop(Engine::SceneObject& obj, Engine::PointerEventData& eventData) = 0;
};
