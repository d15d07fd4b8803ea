#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Quat.h"
#include "engine/core/Vec3.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/RigidBodyConstraints.h"

#include <optional>

namespace Engine {

class PhysicsWorld;
namespace PhysicsDetail {
struct BodyState;
}

/// Moves its object by physics. The colliders on the object and below it (up to another
/// body) are its shape. A kinematic body follows its Transform and pushes dynamic bodies.
class RigidBody final : public Behaviour {
public:
    ~RigidBody() override;

    Vec3 Velocity() const;
    /// Frozen position axes stay at 0.
    void SetVelocity(Vec3 velocity);
    /// Radians per second about each world axis.
    Vec3 AngularVelocity() const;
    void SetAngularVelocity(Vec3 velocity);
    /// Forces act on the next step only; impulses and velocity changes at once.
    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);

    float Mass() const { return m_Mass; }
    /// Throws ArgumentOutOfRangeError unless 0 < mass < infinity.
    void SetMass(float mass);
    /// Per second: each step scales the velocity by max(0, 1 − drag × step).
    float Drag() const { return m_Drag; }
    void SetDrag(float drag);
    float AngularDrag() const { return m_AngularDrag; }
    void SetAngularDrag(float drag);
    bool UseGravity() const { return m_UseGravity; }
    void SetUseGravity(bool use);
    bool IsKinematic() const { return m_IsKinematic; }
    void SetKinematic(bool kinematic);
    RigidBodyConstraints Constraints() const { return m_Constraints; }
    void SetConstraints(RigidBodyConstraints constraints);
    /// Sweeps the body along its motion each step so it cannot pass through thin walls.
    bool ContinuousCollision() const { return m_Continuous; }
    void SetContinuousCollision(bool continuous);
    bool SleepingAllowed() const { return m_SleepingAllowed; }
    void SetSleepingAllowed(bool allowed);
    bool IsSleeping() const;
    void WakeUp();

    /// Where the last physics step moved the body from and to, for drawing it between steps.
    struct StepPoses {
        Vec3 StartPosition, EndPosition;
        Quat StartRotation, EndRotation;
    };
    /// None when the body took no part in the last step: not simulated, kinematic, or added since.
    std::optional<StepPoses> LastStepPoses() const;

    static void Describe(TypeBuilder<RigidBody>& b);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    void SettingsChanged();

    float m_Mass = 1.0f;
    float m_Drag = 0.0f;
    float m_AngularDrag = 0.05f;
    bool m_UseGravity = true;
    bool m_IsKinematic = false;
    bool m_Continuous = false;
    bool m_SleepingAllowed = true;
    RigidBodyConstraints m_Constraints = RigidBodyConstraints::None;

    // Kept here while the body is out of the world; the world holds them while it is in.
    Vec3 m_Velocity;
    Vec3 m_AngularVelocity;

    PhysicsWorld* m_World = nullptr;
    PhysicsDetail::BodyState* m_State = nullptr;
};

}  // namespace Engine
