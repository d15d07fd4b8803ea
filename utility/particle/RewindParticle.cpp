/*
 * Plays particle systems in reverse by simulating them again each frame to an earlier time. Load
 * sets the shared start time, OnEnable zeroes the per-system offsets and shows the end state, and
 * OnFrame lowers the offsets and simulates to their sum with the start.
 */
#include "utility/particle/RewindParticle.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "utility/render/ParticleExtension.h"

#include <algorithm>

namespace Orlo::Particle {

void RewindParticle::Load(bool reload) {
    if (!reload && !m_Particles.empty()) return;
    m_Particles.clear();
    for (auto* ps : Owner().GetComponentsInChildren<Engine::ParticleSystem>()) m_Particles.emplace_back(ps);
    m_Offsets.assign(m_Particles.size(), 0.0f);
    // A looping effect has no end to rewind from: it starts from nothing.
    m_StartTime = std::max(0.0f, Extension::ParticleExtension::GetParticleDuration(Owner()));
}

void RewindParticle::OnEnable() {
    std::fill(m_Offsets.begin(), m_Offsets.end(), 0.0f);
    if (!m_Particles.empty())
        if (Engine::ParticleSystem* first = m_Particles.front().Get()) first->Simulate(m_StartTime, true, true, true);
}

void RewindParticle::OnFrame() {
    if (m_Particles.empty()) return;
    if (Engine::ParticleSystem* first = m_Particles.front().Get()) first->Stop(true, true);
    const Engine::Time& clock = Engine::Runtime::Get().GetTime();
    for (std::size_t i = m_Particles.size(); i-- > 0;) {
        Engine::ParticleSystem* ps = m_Particles[i].Get();
        if (!ps) continue;
        Engine::ParticleSettings& s = ps->Settings();
        const bool autoSeed = s.AutoRandomSeed;
        s.AutoRandomSeed = false;  // every frame's re-simulation draws the same particles
        const float dt = s.UseUnscaledTime ? clock.UnscaledDeltaTime() : clock.DeltaTime();
        // Offsets run negative from zero: with a start of 2 and steps of 0.5, the system is
        // simulated to 1.5, 1.0 and 0.5, then stopped at 0. Separate offsets let systems with
        // different clocks or simulation speeds rewind at their own pace.
        m_Offsets[i] -= dt * s.SimulationSpeed * TimeScale;
        const float t = m_StartTime + m_Offsets[i];
        if (t > 0) ps->Simulate(t, false, true, true);
        // Put back after Simulate, which needs the seed held, so the system's own setting survives
        // the rewind.
        s.AutoRandomSeed = autoSeed;
        if (t <= 0) ps->Stop(false, true);
    }
}

void RewindParticle::Describe(Engine::TypeBuilder<RewindParticle>& b) {
    b.Base<Engine::Behaviour>().Field("timeScale", &RewindParticle::TimeScale);
}

}  // namespace Orlo::Particle
