#pragma once

#include "engine/animation/ParticleSystem.h"
#include "engine/core/Ref.h"

#include <vector>

namespace Orlo::Particle {

/// Pulls the live particles of the system on its object towards a target, after a delay
/// each time it becomes active.
class ParticleTarget final : public Engine::Behaviour {
public:
    /// Where particles go; its own transform when unset.
    Engine::Ref<Engine::Transform> TargetTransform;
    float Speed = 1;
    float Delay = 1;
    static void Describe(Engine::TypeBuilder<ParticleTarget>& b);

protected:
    void OnCreate() override;
    void OnEnable() override { m_Timer = Delay; }

private:
    void OnFrame() override;

    Engine::Ref<Engine::ParticleSystem> m_System;
    std::vector<Engine::Particle> m_Buffer;
    float m_Timer = 0;
};

}  // namespace Orlo::Particle
