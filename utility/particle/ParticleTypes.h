#pragma once

namespace Orlo::Particle {

/// Registers the particle components (and the engine types they stand on) for templates and copies.
void RegisterParticleTypes();

}  // namespace Orlo::Particle
