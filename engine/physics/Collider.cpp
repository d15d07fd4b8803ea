/*
 * Ties a collider's life to the physics world: enabling adds it, disabling or destroying removes
 * it. The setters store a value that differs from the old one and call ShapeChanged, which marks
 * the collider as changed in the world it is in. Outside a world the values are simply kept. The
 * file also holds the checked access to a collision's contacts.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsState.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace Engine {

void Collider::Describe(TypeBuilder<Collider>& b) {
    b.Base<Behaviour>()
        .Field("isTrigger", &Collider::m_IsTrigger)
        .Field("center", &Collider::m_Center)
        .Field("friction", &Collider::m_Friction)
        .Field("bounciness", &Collider::m_Bounciness)
        .Field("frictionCombine", &Collider::m_FrictionCombine)
        .Field("bounceCombine", &Collider::m_BounceCombine);
}

Collider::~Collider() {
    // Normally OnDisable has left the world already; a destructor may not call hooks.
    if (m_World) m_World->Remove(*this, false);
}

void Collider::OnEnable() {
    m_World = PhysicsWorld::Current();
    // With no world installed m_World stays null, so later setters and OnDisable skip the world.
    if (!m_World) {
        Log::Error("collider of '" + Owner().Name() + "' is not simulated: the runtime has no physics world installed");
        return;
    }
    m_World->Add(*this);
}

void Collider::OnDisable() {
    // Remove clears m_World; a hook it calls may even destroy this collider.
    if (m_World) m_World->Remove(*this);
}

// Does nothing while m_World is null, so dimensions may be set before the collider is enabled.
void Collider::ShapeChanged() {
    if (m_World) m_World->MarkChanged(*this);
}

void Collider::SetTrigger(bool trigger) {
    if (m_IsTrigger == trigger) return;
    m_IsTrigger = trigger;
    ShapeChanged();
}

void Collider::SetCenter(Vec3 center) {
    if (m_Center == center) return;
    m_Center = center;
    ShapeChanged();
}

PhysicsMaterial Collider::Material() const { return {m_Friction, m_Bounciness, m_FrictionCombine, m_BounceCombine}; }

void Collider::SetMaterial(const PhysicsMaterial& material) {
    // Setting an equal material returns early and does not mark the collider as changed.
    if (Material() == material) return;
    m_Friction = material.Friction;
    m_Bounciness = material.Bounciness;
    m_FrictionCombine = material.FrictionCombine;
    m_BounceCombine = material.BounceCombine;
    ShapeChanged();
}

RigidBody* Collider::AttachedRigidBody() const {
    // The lookup of the nearest body needs the collider's state in the world; without it the
    // answer is null.
    if (!m_State) return nullptr;
    PhysicsDetail::BodyState* body = PhysicsWorld::NearestBody(*this);
    return body ? body->Component : nullptr;
}

const ContactPoint& Collision::GetContact(int index) const {
    // The limit is ContactCount, not the array's fixed size: with 2 contacts, index 2 exists in
    // the array but holds no contact, so it throws.
    if (index < 0 || index >= ContactCount)
        throw IndexOutOfRangeError("contact " + std::to_string(index) + " of a collision with " +
                                   std::to_string(ContactCount) + " contacts");
    return Contacts[static_cast<std::size_t>(index)];
}

}  // namespace Engine
