#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Engine {
class TrailRenderer;
}

/// Clears its object's motion trail when disabled, so a pooled object shown again starts
/// without the tail of where it was.
class TrailCtr : public Engine::Behaviour {
protected:
    void OnCreate() override;
    void OnDisable() override;

private:
    Engine::Ref<Engine::TrailRenderer> m_Trail;
};
