/*
 * Works out how long particle effects run from their settings alone, without playing them. Each
 * system is timed by itself, then the longest time on the object is taken.
 */
#include "utility/render/ParticleExtension.h"

#include "engine/animation/ParticleSystem.h"
#include "engine/core/SceneObject.h"
#include "utility/render/RangeCurveExtension.h"

#include <algorithm>

namespace Orlo::Extension {

float ParticleExtension::GetDuration(const Engine::ParticleSystem& system, bool allowLoop) {
    const Engine::ParticleSettings& s = system.Settings();
    // Tested before looping, so a looping system with emission off gives 0, not -1.
    if (!s.EmissionEnabled) return 0;
    if (s.Looping && !allowLoop) return -1;
    const float delay = RangeCurveExtension::GetMaxValue(s.StartDelay);
    const float lifetime = RangeCurveExtension::GetMaxValue(s.StartLifetime);
    // With delay 1, duration 5 and lifetime 2, a lowest rate of 0 gives 1 + 2 = 3, and a rate
    // above 0 gives 1 + 5 = 6.
    if (RangeCurveExtension::GetMinValue(s.RateOverTime) <= 0) return delay + lifetime;
    return delay + std::max(s.Duration, lifetime);
}

float ParticleExtension::GetParticleDuration(const Engine::SceneObject& object, bool includeChildren,
                                             bool includeInactive, bool allowLoop) {
    // A looping system's -1 never beats a finite time: -1 and 3 give 3.
    float longest = -1;
    if (!includeChildren) {
        if (auto* ps = object.GetComponent<Engine::ParticleSystem>()) longest = GetDuration(*ps, allowLoop);
        return longest;
    }
    for (const auto* ps : object.GetComponentsInChildren<Engine::ParticleSystem>(includeInactive))
        longest = std::max(longest, GetDuration(*ps, allowLoop));
    return longest;
}

}  // namespace Orlo::Extension
