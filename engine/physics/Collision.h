#pragma once

#include "engine/physics/ContactPoint.h"

#include <array>

namespace Engine {

class Collider;
class RigidBody;

/// What OnCollisionStart tells: the other side, where they touch, how fast they met.
struct Collision {
    static constexpr int MaxContacts = 4;

    /// The other collider and its body (null for a static collider). Valid during the call.
    Collider* Other = nullptr;
    RigidBody* OtherBody = nullptr;
    /// This collider (the one of the receiving object that was touched).
    Collider* Self = nullptr;
    /// The other side's velocity minus this side's, at the start of the step that met.
    Vec3 RelativeVelocity;
    int ContactCount = 0;
    std::array<ContactPoint, MaxContacts> Contacts{};

    /// Throws IndexOutOfRangeError outside 0..ContactCount-1.
    const ContactPoint& GetContact(int index) const;
};

}  // namespace Engine
