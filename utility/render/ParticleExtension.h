#pragma once

namespace Engine {
class ParticleSystem;
class SceneObject;
}  // namespace Engine

namespace Orlo::Extension {

/// How long a one-shot effect runs.
struct ParticleExtension {
    /// One system: 0 with emission off; -1 when it loops (unless `allowLoop`); for bursts only
    /// (lowest rate ≤ 0) the highest start delay plus the highest lifetime; else the highest
    /// start delay plus the larger of the duration and the highest lifetime.
    static float GetDuration(const Engine::ParticleSystem& system, bool allowLoop = false);
    /// The longest of the systems on the object (and its descendants with `includeChildren`,
    /// inactive ones with `includeInactive`); -1 without any.
    static float GetParticleDuration(const Engine::SceneObject& object, bool includeChildren = true,
                                     bool includeInactive = false, bool allowLoop = false);
};

}  // namespace Orlo::Extension
