#pragma once

#include <cstdint>

namespace Engine {

/// How two colliders' friction or bounciness combine. When the two sides ask for different
/// modes, the later one in this list wins (Average < Minimum < Multiply < Maximum).
enum class PhysicsCombine : std::uint8_t { Average, Minimum, Multiply, Maximum };

/// The combined value of `a` and `b`.
float CombinePhysics(float a, PhysicsCombine modeA, float b, PhysicsCombine modeB);

}  // namespace Engine
