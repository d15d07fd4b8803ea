/*
 * Keeps one map, shared by all instances, from identity to scene object; enabling a component
 * writes its entry and disabling removes it.
 */
#include "framework/engine/IdentityComponent.h"

#include "engine/core/TypeBuilder.h"

namespace Vesk::Components {

std::map<std::string, Engine::Ref<Engine::SceneObject>>& IdentityComponent::Objects() {
    static std::map<std::string, Engine::Ref<Engine::SceneObject>> objects;
    return objects;
}

void IdentityComponent::Describe(Engine::TypeBuilder<IdentityComponent>& b) {
    b.Base<Engine::Behaviour>().Field("identity", &IdentityComponent::identity);
}

// Overwrites an existing entry: of two objects enabled with the same identity, the later one is
// found.
void IdentityComponent::OnEnable() { Objects()[identity] = Engine::Ref<Engine::SceneObject>(&Owner()); }

void IdentityComponent::OnDisable() {
    // Only its own filing: another object may have taken the identity since.
    auto it = Objects().find(identity);
    if (it != Objects().end() && it->second.Handle() == Owner().Handle()) Objects().erase(it);
}

}  // namespace Vesk::Components
