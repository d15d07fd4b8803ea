#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

#include <map>
#include <string>

namespace Engine {
template <typename T>
class TypeBuilder;
}

namespace Vesk::Components {

/// Files its object under `identity` while enabled.
class IdentityComponent : public Engine::Behaviour {
public:
    std::string identity;

    /// The objects filed by enabled components, by identity.
    static std::map<std::string, Engine::Ref<Engine::SceneObject>>& Objects();
    static void Describe(Engine::TypeBuilder<IdentityComponent>& b);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Vesk::Components
