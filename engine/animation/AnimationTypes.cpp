/*
 * Registers the core types first, then the two animation components, each under a name equal to
 * its class name.
 */
#include "engine/animation/AnimationTypes.h"

#include "engine/animation/ParticleSystem.h"
#include "engine/animation/StateAnimator.h"
#include "engine/core/CoreTypes.h"
#include "engine/core/TypeBuilder.h"

namespace Engine {

void RegisterAnimationTypes() {
    RegisterCoreTypes();
    RegisterType<ParticleSystem>("ParticleSystem");
    RegisterType<StateAnimator>("StateAnimator");
}

}  // namespace Engine
