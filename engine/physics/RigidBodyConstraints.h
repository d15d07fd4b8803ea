/*
 * Packs the six axis locks into one byte. The operators cast back to the enum so combined sets
 * keep their type, and HasAny is true when the two sets share at least one bit.
 */
#pragma once

#include <cstdint>

namespace Engine {

/// World axes a body may not move along or turn about; combine with |.
enum class RigidBodyConstraints : std::uint8_t {
    None = 0,
    FreezePositionX = 1 << 1,
    FreezePositionY = 1 << 2,
    FreezePositionZ = 1 << 3,
    FreezeRotationX = 1 << 4,
    FreezeRotationY = 1 << 5,
    FreezeRotationZ = 1 << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

constexpr RigidBodyConstraints operator|(RigidBodyConstraints a, RigidBodyConstraints b) {
    return static_cast<RigidBodyConstraints>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr RigidBodyConstraints operator&(RigidBodyConstraints a, RigidBodyConstraints b) {
    return static_cast<RigidBodyConstraints>(static_cast<std::uint8_t>(a) & static_cast<std::uint8_t>(b));
}
constexpr RigidBodyConstraints operator~(RigidBodyConstraints a) {
    // The mask keeps bits 1 to 6, the only ones the axes use. Without it ~FreezeAll would leave
    // bits 0 and 7 set and not equal None.
    return static_cast<RigidBodyConstraints>(~static_cast<std::uint8_t>(a) & 0x7E);
}
constexpr bool HasAny(RigidBodyConstraints set, RigidBodyConstraints bits) {
    return (static_cast<std::uint8_t>(set) & static_cast<std::uint8_t>(bits)) != 0;
}

}  // namespace Engine
