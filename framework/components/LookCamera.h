#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/TypeBuilder.h"

namespace Vesk {

/// Turns its object as the main camera is turned, after the other frame hooks, so a sign or a
/// label in the scene always faces the view.
class LookCamera : public Engine::Behaviour {
public:
    static void Describe(Engine::TypeBuilder<LookCamera>& b);

private:
    void OnLateFrame() override;
};

}  // namespace Vesk
