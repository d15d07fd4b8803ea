#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vec3.h"

namespace Orlo::Particle {

/// Scale settings carried by an effect object; no behaviour of its own.
class ParticleScaler final : public Engine::Component {
public:
    Engine::Vec3 ScaleVector = Engine::Vec3::One();
    float ScaleValue = 1;
    static void Describe(Engine::TypeBuilder<ParticleScaler>& b);
};

}  // namespace Orlo::Particle
