#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/TypeBuilder.h"

namespace Vesk {

/// Puts every active toggle below its object into the object's toggle group, and switches the
/// first one on; nothing when its object has no group.
class ToggleGroupRoot : public Engine::Behaviour {
public:
    static void Describe(Engine::TypeBuilder<ToggleGroupRoot>& b);

protected:
    void OnCreate() override;
};

}  // namespace Vesk
