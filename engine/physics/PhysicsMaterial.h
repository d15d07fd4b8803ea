#pragma once

#include "engine/physics/PhysicsCombine.h"

namespace Engine {

/// Surface response of a collider. Friction is one coefficient (sliding and resting alike).
struct PhysicsMaterial {
    float Friction = 0.6f;
    /// 0: no rebound, 1: the normal speed is kept.
    float Bounciness = 0.0f;
    PhysicsCombine FrictionCombine = PhysicsCombine::Average;
    PhysicsCombine BounceCombine = PhysicsCombine::Average;

    bool operator==(const PhysicsMaterial&) const = default;
};

}  // namespace Engine
