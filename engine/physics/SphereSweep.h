#pragma once

// Internal to engine/physics (its .cpp files only): moving spheres through the simulation.
// Casts and the steps of continuous spheres meet boxes and spheres through RoundedBox, the
// shape the sphere–box and sphere–sphere contacts see, so a cast foretells the contact.

#include "engine/physics/RoundedBox.h"

#include <optional>

class btBroadphaseInterface;
class btCollisionObject;
class btCollisionShape;
class btCollisionWorld;
class btRigidBody;
class btTransform;
class btVector3;

namespace Engine::PhysicsDetail {

struct ColliderState;

/// The exact contact shape of a box or a sphere placed at `placement`; none for other shapes.
std::optional<RoundedBox> RoundedShapeOf(const btCollisionShape& shape, const btTransform& placement);

/// A dynamic continuous body whose shape is one sphere: the steps move it with
/// IntegrateSweptSphere.
bool IsSweptSphere(const btCollisionObject& o);
/// A solid static box or sphere: swept spheres stop exactly at its surface, and its contacts
/// with them count only once they touch.
bool MeetsExactly(const btCollisionObject& o);
/// The pair is a swept sphere and a shape it meets exactly.
bool SweptPair(const btCollisionObject& a, const btCollisionObject& b);

/// Looks at the colliders along a sphere's path.
class ShapeVisitor {
public:
    virtual ~ShapeVisitor() = default;
    /// Whether to look at an object's colliders at all.
    virtual bool Accept(const btCollisionObject& o) = 0;
    /// One collider: its object, shape and world placement.
    virtual void Visit(const btCollisionObject& o, ColliderState& c, const btCollisionShape& shape,
                       const btTransform& placement) = 0;
};

/// Shows `visitor` every collider whose bounds a sphere of `radius` may meet on its way from
/// `from` to `to`, through the broadphase.
void VisitShapesAlong(btBroadphaseInterface& broadphase, const btVector3& from, const btVector3& to, float radius,
                      ShapeVisitor& visitor);

/// Moves a swept sphere through one step of `step` seconds, stopping its centre where the
/// sphere first touches a solid: boxes and spheres that stand still exactly, other shapes and
/// moving bodies with Bullet's swept-sphere test. The next step's contact rebounds it from
/// there, so its path turns where a cast says it will.
void IntegrateSweptSphere(btCollisionWorld& world, btRigidBody& body, float step);

}  // namespace Engine::PhysicsDetail
