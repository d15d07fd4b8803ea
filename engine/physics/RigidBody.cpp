/*
 * Component side of a rigid body: it holds the settings and passes them to the physics world while
 * enabled. Setters store a value and flag the body, and the world applies it later; velocities go
 * straight to the Bullet body when there is one and into the component's own fields otherwise.
 * Forces collect in the shared state until the next step takes them. m_World and m_State are set
 * and cleared by the world's Add and Remove, so most methods test them first.
 */
#include "engine/physics/RigidBody.h"

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsState.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldImpl.h"

#include <fmt/format.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <string>

namespace Engine {

using namespace PhysicsDetail;

namespace {

// Zeroes the frozen axes, each tested against its own flag: (3,4,5) with only the y flag set
// becomes (3,0,5).
Vec3 Mask(Vec3 v, RigidBodyConstraints k, RigidBodyConstraints x, RigidBodyConstraints y, RigidBodyConstraints z) {
    return {HasAny(k, x) ? 0.0f : v.x, HasAny(k, y) ? 0.0f : v.y, HasAny(k, z) ? 0.0f : v.z};
}

// Zero passes, since it means no drag. Negative values, infinities and NaN throw before the caller
// has stored anything.
void CheckFinite(float value, const char* what) {
    if (!std::isfinite(value) || value < 0.0f)
        throw ArgumentOutOfRangeError(std::string("rigid body ") + what + " " + fmt::format("{}", value) +
                                      " is not a finite value >= 0");
}

}  // namespace

// Lists only the settings. Velocities and the pointers to world and state are left out, as they
// belong to one live instance.
void RigidBody::Describe(TypeBuilder<RigidBody>& b) {
    b.Base<Behaviour>()
        .Field("mass", &RigidBody::m_Mass)
        .Field("drag", &RigidBody::m_Drag)
        .Field("angularDrag", &RigidBody::m_AngularDrag)
        .Field("useGravity", &RigidBody::m_UseGravity)
        .Field("isKinematic", &RigidBody::m_IsKinematic)
        .Field("continuous", &RigidBody::m_Continuous)
        .Field("sleepingAllowed", &RigidBody::m_SleepingAllowed)
        .Field("constraints", &RigidBody::m_Constraints);
}

RigidBody::~RigidBody() {
    if (m_World) m_World->Remove(*this);
}

// The world is looked up on each enable. Without one the body stays unregistered, and its setters
// only change the stored fields.
void RigidBody::OnEnable() {
    m_World = PhysicsWorld::Current();
    if (!m_World) {
        Log::Error("rigid body of '" + Owner().Name() + "' is not simulated: the runtime has no physics world installed");
        return;
    }
    // The mass field can be filled through Describe, which bypasses the check in SetMass, so it is
    // tested again here. The negated comparison also catches NaN; a mass of 0, for example, is
    // logged and becomes 1.
    if (!(m_Mass > 0.0f) || !std::isfinite(m_Mass)) {
        Log::Error("rigid body of '" + Owner().Name() + "' has mass " + fmt::format("{}", m_Mass) + "; 1 is used");
        m_Mass = 1.0f;
    }
    m_World->Add(*this);
}

void RigidBody::OnDisable() {
    if (m_World) m_World->Remove(*this);
    m_World = nullptr;
}

void RigidBody::SettingsChanged() {
    if (m_World) m_World->MarkChanged(*this);
}

// The Bullet body is the authority while it exists. m_Velocity serves before it is built and after
// the body has left the world.
Vec3 RigidBody::Velocity() const {
    if (m_State && m_State->Body) return FromBt(m_State->Body->getLinearVelocity());
    return m_Velocity;
}

void RigidBody::SetVelocity(Vec3 velocity) {
    using K = RigidBodyConstraints;
    velocity = Mask(velocity, m_Constraints, K::FreezePositionX, K::FreezePositionY, K::FreezePositionZ);
    if (m_State && m_State->Body) {
        // A kinematic body's velocity comes from its transform's moves, so a value set here is
        // dropped.
        if (m_IsKinematic) return;
        m_State->Body->setLinearVelocity(ToBt(velocity));
        // Bullet does not wake a sleeping body when its velocity is set. Setting zero leaves it
        // asleep on purpose, as there is nothing to move.
        if (velocity != Vec3{}) m_State->Body->activate(true);
        return;
    }
    m_Velocity = velocity;
}

Vec3 RigidBody::AngularVelocity() const {
    if (m_State && m_State->Body) return FromBt(m_State->Body->getAngularVelocity());
    return m_AngularVelocity;
}

void RigidBody::SetAngularVelocity(Vec3 velocity) {
    using K = RigidBodyConstraints;
    velocity = Mask(velocity, m_Constraints, K::FreezeRotationX, K::FreezeRotationY, K::FreezeRotationZ);
    if (m_State && m_State->Body) {
        if (m_IsKinematic) return;
        m_State->Body->setAngularVelocity(ToBt(velocity));
        if (velocity != Vec3{}) m_State->Body->activate(true);
        return;
    }
    m_AngularVelocity = velocity;
}

// Force and Acceleration wait in the state for the next step; Impulse and VelocityChange alter the
// velocity at once, through SetVelocity, so frozen axes stay at zero. For mass 2, an Acceleration
// of 5 is stored as force 10, an Impulse of 6 adds 3 to the velocity and a VelocityChange of 6
// adds 6.
void RigidBody::AddForce(Vec3 force, ForceMode mode) {
    // A kinematic body moves only where its transform is put, and a body outside the world
    // has no step to act in: a force on either is dropped, not kept for later.
    if (!m_State || m_IsKinematic) return;
    switch (mode) {
        case ForceMode::Force: m_State->Force += force; break;
        case ForceMode::Acceleration: m_State->Force += force * m_Mass; break;
        case ForceMode::Impulse: SetVelocity(Velocity() + force / m_Mass); break;
        case ForceMode::VelocityChange: SetVelocity(Velocity() + force); break;
    }
}

void RigidBody::AddTorque(Vec3 torque, ForceMode mode) {
    if (!m_State || m_IsKinematic) return;
    if (mode == ForceMode::Force) {
        // Summed until SyncIn applies and clears it, so several calls before one step add up.
        m_State->Torque += torque;
        return;
    }
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange || !m_State->Body) {
        SetAngularVelocity(AngularVelocity() + torque);
        return;
    }
    // Bullet turns the impulse into spin through the body's inverse inertia tensor, so the same
    // torque spins a heavier or wider body less. The call does not wake the body, hence the
    // activate.
    m_State->Body->applyTorqueImpulse(ToBt(torque));
    m_State->Body->activate(true);
}

// Mass must be above zero because AddForce divides by it. A bad value throws and leaves the old
// mass in place.
void RigidBody::SetMass(float mass) {
    if (!(mass > 0.0f) || !std::isfinite(mass))
        throw ArgumentOutOfRangeError("rigid body mass " + fmt::format("{}", mass) + " is not a finite value > 0");
    if (mass == m_Mass) return;
    m_Mass = mass;
    SettingsChanged();
}

void RigidBody::SetDrag(float drag) {
    CheckFinite(drag, "drag");
    m_Drag = drag;
    SettingsChanged();
}

void RigidBody::SetAngularDrag(float drag) {
    CheckFinite(drag, "angular drag");
    m_AngularDrag = drag;
    SettingsChanged();
}

void RigidBody::SetUseGravity(bool use) {
    if (use == m_UseGravity) return;
    m_UseGravity = use;
    SettingsChanged();
}

void RigidBody::SetKinematic(bool kinematic) {
    if (kinematic == m_IsKinematic) return;
    m_IsKinematic = kinematic;
    // A mesh collider's shape depends on whether its body moves by itself.
    if (m_World) m_World->MarkChanged(*this, true);
}

// m_Constraints is assigned first because the two setters read it for their mask. Without a Bullet
// body the stored velocities are masked right away: (1,2,3) with y frozen becomes (1,0,3).
void RigidBody::SetConstraints(RigidBodyConstraints constraints) {
    if (constraints == m_Constraints) return;
    m_Constraints = constraints;
    if (!m_State || !m_State->Body) {
        SetVelocity(m_Velocity);
        SetAngularVelocity(m_AngularVelocity);
    }
    SettingsChanged();
}

void RigidBody::SetContinuousCollision(bool continuous) {
    if (continuous == m_Continuous) return;
    m_Continuous = continuous;
    SettingsChanged();
}

void RigidBody::SetSleepingAllowed(bool allowed) {
    if (allowed == m_SleepingAllowed) return;
    m_SleepingAllowed = allowed;
    SettingsChanged();
}

// False as well for a body that is disabled or not yet built, so false does not prove that it is
// being simulated.
bool RigidBody::IsSleeping() const { return m_State && m_State->Body && !m_State->Body->isActive(); }

void RigidBody::WakeUp() {
    if (m_State && m_State->Body) m_State->Body->activate(true);
}

// Gives the start and end pose of the latest step, and only if this body took part in it as a
// dynamic one. SteppedIn is 0 before the first step. If the world is at step 8 and the body was
// last stamped in step 7, for instance because it turned kinematic, the result is empty.
std::optional<RigidBody::StepPoses> RigidBody::LastStepPoses() const {
    if (!m_World || !m_State || !m_State->InWorld || m_State->SteppedIn == 0 ||
        m_State->SteppedIn != m_World->m_Impl->Steps)
        return std::nullopt;
    return StepPoses{m_State->StepStartPosition, m_State->WrittenPosition, m_State->StepStartRotation,
                     m_State->WrittenRotation};
}

}  // namespace Engine
