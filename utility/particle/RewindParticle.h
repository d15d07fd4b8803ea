#pragma once

#include "engine/animation/ParticleSystem.h"
#include "engine/core/Ref.h"

#include <vector>

namespace Orlo::Particle {

/// Plays an effect backwards: each frame it simulates every system afresh, with a fixed seed,
/// to a time that falls from the effect's duration to 0, so the effect runs from its end to
/// its start and then vanishes.
class RewindParticle final : public Engine::Behaviour {
public:
    /// Rewind speed factor.
    float TimeScale = 1;
    /// Gathers the systems (again with `reload`) and takes the effect's duration as the start.
    void Load(bool reload);
    float StartTime() const { return m_StartTime; }
    const std::vector<Engine::Ref<Engine::ParticleSystem>>& Particles() const { return m_Particles; }
    static void Describe(Engine::TypeBuilder<RewindParticle>& b);

protected:
    void OnCreate() override { Load(false); }
    void OnEnable() override;

private:
    void OnFrame() override;

    std::vector<Engine::Ref<Engine::ParticleSystem>> m_Particles;
    std::vector<float> m_Offsets;
    float m_StartTime = 0;
};

}  // namespace Orlo::Particle
