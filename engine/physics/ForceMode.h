#pragma once

#include <cstdint>

namespace Engine {

/// How RigidBody::AddForce reads its vector.
enum class ForceMode : std::uint8_t {
    Force,           ///< acts during the next step: speed change = force × step ÷ mass
    Acceleration,    ///< as Force, mass ignored
    Impulse,         ///< at once: speed change = impulse ÷ mass
    VelocityChange,  ///< at once, mass ignored
};

}  // namespace Engine
