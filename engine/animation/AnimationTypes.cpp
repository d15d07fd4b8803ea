#include "engine/animation/AnimationTypes.h"

#include "engine/animation/ParticleSystem.h"
#include "engine/core/CoreTypes.h"
#include "engine/core/TypeBuilder.h"

namespace Engine {

void RegisterAnimationTypes() {
    RegisterCoreTypes();
    RegisterType<ParticleSystem>("ParticleSystem");
}

}  // namespace Engine
