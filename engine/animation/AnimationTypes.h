#pragma once

namespace Engine {

/// Registers the animation components (ParticleSystem, StateAnimator) with their fields;
/// safe to call more than once.
void RegisterAnimationTypes();

}  // namespace Engine
