#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Vec3.h"
#include "engine/physics/PhysicsMaterial.h"

namespace Engine {

class PhysicsWorld;
class RigidBody;
namespace PhysicsDetail {
struct ColliderState;
}

/// Shape of a scene object for the physics world. Without a RigidBody on the object or an
/// ancestor it is static; a trigger only reports overlaps and pushes nothing.
class Collider : public Behaviour {
public:
    enum class ShapeKind : std::uint8_t { Sphere, Box, Mesh };

    ~Collider() override;

    virtual ShapeKind Kind() const = 0;

    bool IsTrigger() const { return m_IsTrigger; }
    void SetTrigger(bool trigger);
    /// Centre of the shape in the object's local space.
    Vec3 Center() const { return m_Center; }
    void SetCenter(Vec3 center);
    PhysicsMaterial Material() const;
    void SetMaterial(const PhysicsMaterial& material);

    /// The body this collider moves with, or null while it is static or not in the world.
    RigidBody* AttachedRigidBody() const;

    static void Describe(TypeBuilder<Collider>& b);

protected:
    void OnEnable() override;
    void OnDisable() override;
    /// Subclasses call this when their dimensions change.
    void ShapeChanged();

private:
    friend class PhysicsWorld;

    bool m_IsTrigger = false;
    Vec3 m_Center;
    float m_Friction = 0.6f;
    float m_Bounciness = 0.0f;
    PhysicsCombine m_FrictionCombine = PhysicsCombine::Average;
    PhysicsCombine m_BounceCombine = PhysicsCombine::Average;

    PhysicsWorld* m_World = nullptr;
    PhysicsDetail::ColliderState* m_State = nullptr;
};

}  // namespace Engine
