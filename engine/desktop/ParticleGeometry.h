#pragma once

#include "engine/desktop/PrimitiveGeometry.h"

namespace Engine {

class ParticleSystem;

/// The quads a particle system is drawn with: one square per live particle, of its size and
/// colour, in world space, spanned by the camera's `right` and `up` so it faces the camera.
class ParticleGeometry {
public:
    static Geometry Build(const ParticleSystem& system, Vec3 right, Vec3 up);
};

}  // namespace Engine
