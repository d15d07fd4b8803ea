#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/PointerEventData.h"

#include <vector>

namespace Engine {
class SceneObject;
}

namespace DropTargets {

/// The UI elements under the screen point, nearest first.
std::vector<Engine::Ref<Engine::SceneObject>> Under(Engine::Vec2 screen);
/// Gives `dropped` to the first of `hits` still alive, other than `self`, that has an
/// IDropable component; true when one took it.
bool Deliver(const std::vector<Engine::Ref<Engine::SceneObject>>& hits, const Engine::SceneObject& self,
             Engine::SceneObject& dropped, Engine::PointerEventData& eventData);

}  // namespace DropTargets
