/*
 * Switches particle systems to the unscaled clock while the component is active. Load gathers the
 * systems, Apply records and overrides their setting, and Restore undoes that from the records.
 */
#include "utility/particle/RealTimeParticle.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"

namespace Orlo::Particle {

void RealTimeParticle::Load(bool reload) {
    if (!reload && !m_Particles.empty()) return;
    // Needed first: Apply skips its work while old records remain, so newly found systems would
    // keep their own clock.
    Restore();
    m_Particles.clear();
    for (auto* ps : Owner().GetComponentsInChildren<Engine::ParticleSystem>()) m_Particles.emplace_back(ps);
    if (IsActiveAndEnabled()) Apply();
}

void RealTimeParticle::Apply() {
    // A second Apply would record the override itself as the former setting.
    if (!m_Applied.empty()) return;
    for (const auto& r : m_Particles)
        if (Engine::ParticleSystem* ps = r.Get()) {
            m_Applied.push_back({r, ps->Settings().UseUnscaledTime});
            ps->Settings().UseUnscaledTime = true;
        }
}

void RealTimeParticle::Restore() {
    for (const Held& h : m_Applied)
        if (Engine::ParticleSystem* ps = h.System.Get()) ps->Settings().UseUnscaledTime = h.WasUnscaled;
    m_Applied.clear();
}

void RealTimeParticle::Describe(Engine::TypeBuilder<RealTimeParticle>& b) { b.Base<Engine::Behaviour>(); }

}  // namespace Orlo::Particle
