/*
 * Finds the objects under a screen point and hands a dropped object to one receiver. Under keeps
 * the raycast's order and returns references, not pointers; Deliver resolves each again, so
 * callbacks that destroy objects may run between the two calls.
 */
#include "components/dragdrop/DropTargets.h"

#include "components/dragdrop/IDropable.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/EventSystem.h"

namespace DropTargets {

std::vector<Engine::Ref<Engine::SceneObject>> Under(Engine::Vec2 screen) {
    std::vector<Engine::RaycastResult> hits;
    Engine::EventSystem::Get().RaycastAll(screen, hits);
    std::vector<Engine::Ref<Engine::SceneObject>> out;
    for (const Engine::RaycastResult& hit : hits) out.push_back(hit.Object);
    return out;
}

bool Deliver(const std::vector<Engine::Ref<Engine::SceneObject>>& hits, const Engine::SceneObject& self,
             Engine::SceneObject& dropped, Engine::PointerEventData& eventData) {
    // List order decides: the first component that casts to IDropable ends the search, so neither
    // objects further back nor a second IDropable on the same object are told.
    for (const auto& ref : hits) {
        Engine::SceneObject* o = ref.Get();
        if (!o || o == &self) continue;
        for (Engine::Component* c : o->GetComponents<Engine::Component>())
            if (auto* target = dynamic_cast<IDropable*>(c)) {
                target->OnDrop(dropped, eventData);
                return true;
            }
    }
    return false;
}

}  // namespace DropTargets
