#pragma once

#include "engine/core/Vec3.h"

namespace Engine {

/// One point of a contact, seen from the object that receives the callback.
struct ContactPoint {
    Vec3 Point;
    /// Unit normal pointing from the other collider towards this one.
    Vec3 Normal;
    /// Negative while the two overlap.
    float Separation = 0.0f;
};

}  // namespace Engine
