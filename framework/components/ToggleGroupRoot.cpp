/*
 * Wires up the toggles once, at creation; toggles added below the object later are not joined by
 * this code.
 */
#include "framework/components/ToggleGroupRoot.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace Vesk {

void ToggleGroupRoot::OnCreate() {
    Engine::ToggleGroup* group = GetComponent<Engine::ToggleGroup>();
    if (!group) return;
    const std::vector<Engine::Toggle*> toggles = Owner().GetComponentsInChildren<Engine::Toggle>();
    // All toggles join before the first is switched on, so the group is already complete by then.
    for (Engine::Toggle* t : toggles) t->SetGroup(group);
    if (!toggles.empty()) toggles.front()->SetIsOn(true);
}

void ToggleGroupRoot::Describe(Engine::TypeBuilder<ToggleGroupRoot>& b) { b.Base<Engine::Behaviour>(); }

}  // namespace Vesk
