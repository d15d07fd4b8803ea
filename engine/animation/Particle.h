#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vec3.h"

#include <cstdint>

namespace Engine {

/// One live particle, in the system's simulation space (its local space or the world).
struct Particle {
    Vec3 Position;
    Vec3 Velocity;
    float StartSize = 1;
    float Size = 1;
    Color StartColor;
    Color CurrentColor;
    float Age = 0;       ///< seconds since it was emitted
    float Lifetime = 1;  ///< it dies once Age reaches this
    std::uint32_t RandomSeed = 0;  ///< per-particle variety for the renderer
};

}  // namespace Engine
