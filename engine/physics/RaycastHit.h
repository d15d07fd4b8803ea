#pragma once

#include "engine/core/Vec3.h"

namespace Engine {

class Collider;

/// One hit of a ray or sphere cast.
struct RaycastHit {
    Collider* HitCollider = nullptr;
    /// Where the cast touched the collider; the cast origin for colliders it started inside.
    Vec3 Point;
    /// Surface normal facing the cast; the reversed cast direction for colliders it started inside.
    Vec3 Normal;
    /// Along the cast direction; 0 for colliders the cast started inside.
    float Distance = 0.0f;
};

}  // namespace Engine
