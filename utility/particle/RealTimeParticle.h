#pragma once

#include "engine/animation/ParticleSystem.h"
#include "engine/core/Ref.h"

#include <vector>

namespace Orlo::Particle {

/// Keeps an effect's particle systems running in real time while the game's time is scaled.
/// The systems step on the runtime's unscaled frame delta, measured once per frame for every
/// effect alike, so two effects never see different real times in one frame. Each system's own
/// clock setting is restored when the component goes.
class RealTimeParticle final : public Engine::Behaviour {
public:
    /// Gathers the systems of its object and active descendants (again with `reload`).
    void Load(bool reload);
    const std::vector<Engine::Ref<Engine::ParticleSystem>>& Particles() const { return m_Particles; }
    static void Describe(Engine::TypeBuilder<RealTimeParticle>& b);

protected:
    void OnCreate() override { Load(false); }
    void OnEnable() override { Apply(); }
    void OnDisable() override { Restore(); }

private:
    void Apply();
    void Restore();

    struct Held {
        Engine::Ref<Engine::ParticleSystem> System;
        bool WasUnscaled = false;
    };
    std::vector<Engine::Ref<Engine::ParticleSystem>> m_Particles;
    std::vector<Held> m_Applied;
};

}  // namespace Orlo::Particle
