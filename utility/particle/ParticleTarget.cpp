/*
 * Eases live particles toward a target by copying them out of the system, moving the copies and
 * handing them back. Enabling restarts the countdown held in m_Timer; OnFrame runs it down and
 * moves nothing while it is above zero or the system or target is missing.
 */
#include "utility/particle/ParticleTarget.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"

#include <algorithm>

namespace Orlo::Particle {

void ParticleTarget::OnCreate() {
    m_System = Owner().GetComponent<Engine::ParticleSystem>();
    if (!TargetTransform) TargetTransform = &GetTransform();
    if (m_System) m_Buffer.reserve(static_cast<std::size_t>(std::max(0, m_System->Settings().MaxParticles)));
}

void ParticleTarget::OnFrame() {
    const float dt = Engine::Runtime::Get().GetTime().DeltaTime();
    m_Timer -= dt;
    Engine::ParticleSystem* ps = m_System.Get();
    Engine::Transform* target = TargetTransform.Get();
    if (m_Timer > 0 || !ps || !target) return;
    // Particles live in the system's space; the target is met in that space.
    const bool local = ps->Settings().SimulationSpace == Engine::ParticleSettings::Space::Local;
    const Engine::Vec3 goal = local ? ps->GetTransform().InverseTransformPoint(target->Position()) : target->Position();
    // The share of the remaining distance covered this frame: dt 0.02 and Speed 5 give 0.1, so
    // particles slow as they near the goal. The upper clamp stops a long frame from overshooting
    // it.
    const float t = std::clamp(dt * Speed, 0.0f, 1.0f);
    m_Buffer.assign(ps->Particles().begin(), ps->Particles().end());
    for (Engine::Particle& p : m_Buffer) p.Position = p.Position + (goal - p.Position) * t;
    ps->SetParticles(m_Buffer);
}

void ParticleTarget::Describe(Engine::TypeBuilder<ParticleTarget>& b) {
    b.Base<Engine::Behaviour>().Field("speed", &ParticleTarget::Speed).Field("delay", &ParticleTarget::Delay);
}

}  // namespace Orlo::Particle
