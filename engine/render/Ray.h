#pragma once

#include "engine/core/Vec3.h"

namespace Engine {

/// A half line: origin and unit direction.
struct Ray {
    Vec3 Origin;
    Vec3 Direction{0, 0, 1};

    Ray() = default;
    Ray(Vec3 origin, Vec3 direction) : Origin(origin), Direction(direction.Normalized()) {}
    Vec3 GetPoint(float distance) const { return Origin + Direction * distance; }
};

}  // namespace Engine
