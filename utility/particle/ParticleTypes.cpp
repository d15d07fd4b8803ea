/*
 * Names the particle components to the engine's type registry and describes the scaler's two
 * tunable fields. The engine's animation and render types are registered before the components
 * that build on them.
 */
#include "utility/particle/ParticleTypes.h"

#include "engine/animation/AnimationTypes.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/RenderTypes.h"
#include "utility/particle/ParticleScaler.h"
#include "utility/particle/ParticleSpawner.h"
#include "utility/particle/ParticleTarget.h"
#include "utility/particle/RealTimeParticle.h"
#include "utility/particle/RewindParticle.h"

namespace Orlo::Particle {

void ParticleScaler::Describe(Engine::TypeBuilder<ParticleScaler>& b) {
    b.Base<Engine::Component>()
        .Field("scaleVector", &ParticleScaler::ScaleVector)
        .Field("scaleValue", &ParticleScaler::ScaleValue);
}

void RegisterParticleTypes() {
    Engine::RegisterAnimationTypes();
    Engine::RegisterRenderTypes();
    // The strings are the registered names, separate from the C++ class names, so renaming a class
    // need not change them.
    Engine::RegisterType<ParticleSpawner>("ParticleSpawner");
    Engine::RegisterType<ParticleScaler>("ParticleScaler");
    Engine::RegisterType<RealTimeParticle>("RealTimeParticle");
    Engine::RegisterType<RewindParticle>("RewindParticle");
    Engine::RegisterType<ParticleTarget>("ParticleTarget");
}

}  // namespace Orlo::Particle
