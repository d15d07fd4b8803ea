// Moving spheres through the simulation: the broadphase walk shared by casts and continuous
// spheres, and the step of a continuous sphere.

#include "engine/physics/SphereSweep.h"

#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsState.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

namespace Engine::PhysicsDetail {

namespace {

/// Hands each object the broadphase finds along the path to the visitor, collider by collider.
class BroadphaseWalk final : public btBroadphaseRayCallback {
public:
    explicit BroadphaseWalk(ShapeVisitor& visitor) : m_Visitor(visitor) {}

    bool process(const btBroadphaseProxy* proxy) override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const auto* info = static_cast<const ObjectInfo*>(o->getUserPointer());
        // An object without an ObjectInfo names no collider to hand over, so it is passed over
        // before Accept is asked.
        if (!info || !m_Visitor.Accept(*o)) return true;
        if (info->Single) {
            m_Visitor.Visit(*o, *info->Single, *o->getCollisionShape(), o->getWorldTransform());
        } else if (info->Body && o->getCollisionShape()->isCompound()) {
            const auto& compound = static_cast<const btCompoundShape&>(*o->getCollisionShape());
            const auto& children = info->Body->Children;
            // Child shape i belongs to Children[i], so both lists must keep the same order. The
            // double bound stops at the shorter one.
            for (int i = 0; i < compound.getNumChildShapes() && i < static_cast<int>(children.size()); ++i)
                m_Visitor.Visit(*o, *children[static_cast<std::size_t>(i)], *compound.getChildShape(i),
                                o->getWorldTransform() * compound.getChildTransform(i));
        }
        return true;
    }

private:
    ShapeVisitor& m_Visitor;
};

/// Bullet's rule for what the exact test does not cover: the first hit of the swept sphere,
/// leaving out touches it moves away from or only grazes.
class GeneralHit final : public btCollisionWorld::ConvexResultCallback {
public:
    GeneralHit(const btVector3& motion, btScalar allowed) : m_Motion(motion), m_Allowed(allowed) {}

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        // Bullet may report the normal in the hit object's own axes; it must be turned to world
        // axes before it is compared with the motion.
        const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                               : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // The motion is not normalized, so the dot product is the distance moved into the surface
        // this step. With 0.04 allowed, a head-on motion of 0.5 gives -0.5 and counts, while a
        // graze giving -0.01 is dropped. Returning 1 leaves the closest hit as it was.
        if (n.dot(m_Motion) >= -m_Allowed) return 1.0f;
        m_closestHitFraction = std::fmin(m_closestHitFraction, r.m_hitFraction);
        return m_closestHitFraction;
    }

private:
    btVector3 m_Motion;
    btScalar m_Allowed;
};

/// The first solid a swept sphere meets in one step, as a fraction of its motion.
class StepVisitor final : public ShapeVisitor {
public:
    // The body's shape must be a btSphereShape, because the cast is unchecked; IsSweptSphere
    // establishes this before the step. The motion must not be zero, since Visit divides by its
    // length.
    StepVisitor(btCollisionWorld& world, btRigidBody& body, const btVector3& from, const btVector3& motion)
        : m_World(world),
          m_Body(body),
          m_From(from),
          m_Motion(motion),
          m_Length(motion.length()),
          m_Radius(static_cast<const btSphereShape*>(body.getCollisionShape())->getRadius()),
          // Bullet sweeps moving bodies and other shapes only for bodies moving fast enough.
          m_General(motion.length2() > body.getCcdSquareMotionThreshold()),
          m_Swept(body.getCcdSweptSphereRadius()) {}

    // Stays 1 when nothing is met and only shrinks, so the order in which colliders are visited
    // does not change which is nearest.
    float Fraction = 1.0f;

    bool Accept(const btCollisionObject& o) override {
        // The body's own bounds lie on its path, so it must leave itself out. The pair filter
        // below needs a broadphase handle from the other object.
        if (&o == &m_Body || !o.hasContactResponse() || !o.getBroadphaseHandle()) return false;
        // The world's pair filter knows layers and triggers while bodies sweep.
        return m_World.getBroadphase()->getOverlappingPairCache()->needsBroadphaseCollision(
            const_cast<btBroadphaseProxy*>(o.getBroadphaseHandle()), m_Body.getBroadphaseHandle());
    }

    void Visit(const btCollisionObject& o, ColliderState&, const btCollisionShape& shape,
               const btTransform& placement) override {
        if (o.isStaticObject()) {
            if (std::optional<RoundedBox> box = RoundedShapeOf(shape, placement)) {
                const Vec3 dir = FromBt(m_Motion / m_Length);
                // The search reaches only as far as the nearest hit so far. For a motion of 2, a
                // touch after 0.5 makes Fraction 0.25, and the next box is searched only up to
                // 0.5.
                if (auto hit = box->Sweep(FromBt(m_From), dir, m_Length * Fraction, m_Radius))
                    Fraction = std::fmin(Fraction, hit->Distance / m_Length);
                // Returns on a miss too: the exact answer is final, and the general test must not
                // add a hit of its own.
                return;
            }
        }
        if (!m_General || !(shape.isConvex() || shape.isConcave())) return;
        GeneralHit hit(m_Motion, m_World.getDispatchInfo().m_allowedCcdPenetration);
        // Starting from the nearest hit so far makes Bullet look only for closer ones.
        hit.m_closestHitFraction = Fraction;
        btTransform from(btQuaternion::getIdentity(), m_From), to(btQuaternion::getIdentity(), m_From + m_Motion);
        btCollisionWorld::objectQuerySingle(&m_Swept, from, to, const_cast<btCollisionObject*>(&o), &shape, placement,
                                            hit, m_World.getDispatchInfo().m_allowedCcdPenetration);
        Fraction = std::fmin(Fraction, hit.m_closestHitFraction);
    }

    float Radius() const { return m_Radius; }

private:
    btCollisionWorld& m_World;
    btRigidBody& m_Body;
    btVector3 m_From, m_Motion;
    btScalar m_Length;
    btScalar m_Radius;
    bool m_General;
    // The general test sweeps this CCD radius, while the exact test uses the shape's own m_Radius.
    btSphereShape m_Swept;
};

}  // namespace

std::optional<RoundedBox> RoundedShapeOf(const btCollisionShape& shape, const btTransform& placement) {
    RoundedBox box;
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            const auto& b = static_cast<const btBoxShape&>(shape);
            // The margin lies inside the box: half extents of 1 with a margin of 0.04 give a core
            // of 0.96 and a rounding of 0.04, so the faces stay at 1.
            box.Core = FromBt(b.getHalfExtentsWithoutMargin());
            box.Rounding = b.getMargin();
            break;
        }
        case SPHERE_SHAPE_PROXYTYPE:
            box.Rounding = static_cast<const btSphereShape&>(shape).getRadius();
            break;
        default: return std::nullopt;
    }
    box.Center = FromBt(placement.getOrigin());
    const btMatrix3x3& basis = placement.getBasis();
    // The columns of the basis are the shape's local axes in world space.
    for (int i = 0; i < 3; ++i) box.Axes[static_cast<std::size_t>(i)] = FromBt(basis.getColumn(i));
    return box;
}

bool IsSweptSphere(const btCollisionObject& o) {
    const btRigidBody* body = btRigidBody::upcast(&o);
    return body && !body->isStaticOrKinematicObject() && body->hasContactResponse() &&
           body->getCcdMotionThreshold() > 0.0f && body->getCollisionShape()->getShapeType() == SPHERE_SHAPE_PROXYTYPE;
}

// Keep the shape kinds in step with RoundedShapeOf: solveConstraints holds back the contacts of
// these pairs until they touch, relying on the sweep to stop the sphere at the surface.
bool MeetsExactly(const btCollisionObject& o) {
    const int type = o.getCollisionShape()->getShapeType();
    return o.isStaticObject() && o.hasContactResponse() && (type == BOX_SHAPE_PROXYTYPE || type == SPHERE_SHAPE_PROXYTYPE);
}

// Either object may come first in a manifold, so both orders are tried.
bool SweptPair(const btCollisionObject& a, const btCollisionObject& b) {
    return (IsSweptSphere(a) && MeetsExactly(b)) || (IsSweptSphere(b) && MeetsExactly(a));
}

void VisitShapesAlong(btBroadphaseInterface& broadphase, const btVector3& from, const btVector3& to, float radius,
                      ShapeVisitor& visitor) {
    BroadphaseWalk walk(visitor);
    const btVector3 reach(radius, radius, radius);
    const btVector3 path = to - from;
    const btScalar length = path.length();
    // A path of no length has no direction to divide by, so the bounds around the standing sphere
    // are tested instead.
    if (!(length > 0.0f)) {
        broadphase.aabbTest(from - reach, from + reach, walk);
        return;
    }
    const btVector3 dir = path / length;
    for (int i = 0; i < 3; ++i) {
        walk.m_rayDirectionInverse[i] = dir[i] == 0.0f ? btScalar(BT_LARGE_FLOAT) : 1.0f / dir[i];
        walk.m_signs[i] = walk.m_rayDirectionInverse[i] < 0.0f;
    }
    // The direction is a unit vector, so the limit along the ray is the path's length.
    walk.m_lambda_max = length;
    // Growing the bounds by the radius lets a thin ray stand for the sphere. Corners are covered
    // too generously, so a visitor may be shown colliders the sphere never touches.
    broadphase.rayTest(from, to, walk, -reach, reach);
}

void IntegrateSweptSphere(btCollisionWorld& world, btRigidBody& body, float step) {
    body.setHitFraction(1.0f);
    // A sleeping body stays where it is, but its hit fraction has already been reset.
    if (!body.isActive()) return;
    btTransform predicted;
    body.predictIntegratedTransform(step, predicted);
    const btVector3 from = body.getWorldTransform().getOrigin();
    const btVector3 motion = predicted.getOrigin() - from;
    if (motion.length2() > 0.0f) {
        StepVisitor visitor(world, body, from, motion);
        VisitShapesAlong(*world.getBroadphase(), from, predicted.getOrigin(), visitor.Radius(), visitor);
        if (visitor.Fraction < 1.0f) {
            body.setHitFraction(visitor.Fraction);
            // Rotation advances only for the time up to the touch. With a step of 0.02 and a
            // fraction of 0.4 the body turns for 0.008 seconds, and the rest of the step is
            // dropped.
            body.predictIntegratedTransform(step * visitor.Fraction, predicted);
            // Places the centre from the same motion the sweep measured, so it ends at the touch
            // itself: a motion of 1.5 stops after 0.6.
            predicted.setOrigin(from + motion * visitor.Fraction);
            body.setHitFraction(0.0f);
        }
    }
    body.proceedToTransform(predicted);
}

}  // namespace Engine::PhysicsDetail
