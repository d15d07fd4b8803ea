#include "engine/physics/SteppingWorld.h"

#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsCombine.h"
#include "engine/physics/RoundedBox.h"
#include "engine/physics/SphereSweep.h"

#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>

namespace Engine::PhysicsDetail {

namespace {

const ObjectInfo* InfoOf(const btCollisionObject* o) { return static_cast<const ObjectInfo*>(o->getUserPointer()); }

const ObjectInfo* InfoOf(const btBroadphaseProxy* p) {
    return InfoOf(static_cast<const btCollisionObject*>(p->m_clientObject));
}

/// Objects without an owner (the peer benchmark's) meet on every layer.
bool LayersMeet(const ObjectInfo& a, const ObjectInfo& b) {
    return !a.Owner || !b.Owner || Layers::Collide(a.Owner->Layer(), b.Owner->Layer());
}

btScalar CombinedRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    const ObjectInfo* ia = InfoOf(a);
    const ObjectInfo* ib = InfoOf(b);
    if (!ia || !ib) return a->getRestitution() * b->getRestitution();
    return CombinePhysics(ia->Material.Bounciness, ia->Material.BounceCombine, ib->Material.Bounciness,
                          ib->Material.BounceCombine);
}

btScalar CombinedFriction(const btCollisionObject* a, const btCollisionObject* b) {
    const ObjectInfo* ia = InfoOf(a);
    const ObjectInfo* ib = InfoOf(b);
    if (!ia || !ib) return a->getFriction() * b->getFriction();
    return CombinePhysics(ia->Material.Friction, ia->Material.FrictionCombine, ib->Material.Friction,
                          ib->Material.FrictionCombine);
}

/// Layers are checked for every pair at every step, so a layer or matrix change counts on the
/// next step without rebuilding the broadphase.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    const ObjectInfo* a = InfoOf(pair.m_pProxy0);
    const ObjectInfo* b = InfoOf(pair.m_pProxy1);
    if (a && b && !LayersMeet(*a, *b)) {
        if (pair.m_algorithm) {
            static btManifoldArray manifolds;
            manifolds.resize(0);
            pair.m_algorithm->getAllContactManifolds(manifolds);
            for (int i = 0; i < manifolds.size(); ++i) manifolds[i]->clearManifold();
        }
        return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

/// Balls meet long walls: the general convex test loses precision on long boxes and tilts
/// the rebound, the dedicated sphere-box test does not.
void UseSphereBoxTest(btCollisionDispatcher& dispatcher) {
    static btSphereBoxCollisionAlgorithm::CreateFunc sphereBox;
    static btSphereBoxCollisionAlgorithm::CreateFunc boxSphere;
    boxSphere.m_swapped = true;
    dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &sphereBox);
    dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &boxSphere);
    dispatcher.registerClosestPointsCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &sphereBox);
    dispatcher.registerClosestPointsCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &boxSphere);
}

}  // namespace

/// Bullet lets a contact found a little apart cost the rebound the gap ÷ step. A point
/// that closes within this step counts as touching, so a bouncy ball keeps its speed.
/// A swept sphere meeting a static box or sphere rebounds only once it touches: its sweep
/// stops it at the surface, so it turns exactly where casts say.
void SteppingWorld::solveConstraints(btContactSolverInfo& info) {
    const btScalar step = info.m_timeStep;
    btDispatcher& d = *getDispatcher();
    for (int i = 0, n = d.getNumManifolds(); i < n; ++i) {
        btPersistentManifold& m = *d.getManifoldByIndexInternal(i);
        if (!m.getBody0()->hasContactResponse() || !m.getBody1()->hasContactResponse()) continue;
        const btRigidBody* a = btRigidBody::upcast(m.getBody0());
        const btRigidBody* b = btRigidBody::upcast(m.getBody1());
        btVector3 relative = (a ? a->getLinearVelocity() : btVector3(0, 0, 0)) -
                             (b ? b->getLinearVelocity() : btVector3(0, 0, 0));
        const bool swept = SweptPair(*m.getBody0(), *m.getBody1());
        for (int p = 0; p < m.getNumContacts(); ++p) {
            btManifoldPoint& pt = m.getContactPoint(p);
            if (pt.m_distance1 <= 0) continue;
            btScalar closing = -pt.m_normalWorldOnB.dot(relative) * step;
            if (swept)
                pt.m_distance1 = pt.m_distance1 <= RoundedBox::Skin ? 0 : NotYet;
            else if (closing >= pt.m_distance1)
                pt.m_distance1 = 0;
        }
    }
    btDiscreteDynamicsWorld::solveConstraints(info);
}

/// Swept spheres move by their own sweep; Bullet moves the other bodies.
void SteppingWorld::integrateTransforms(btScalar timeStep) {
    Sweeping = true;
    m_Others.clear();
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (IsSweptSphere(*body))
            IntegrateSweptSphere(*this, *body, timeStep);
        else
            m_Others.push_back(body);
    }
    if (!m_Others.empty()) integrateTransformsInternal(m_Others.data(), static_cast<int>(m_Others.size()), timeStep);
    Sweeping = false;
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    const ObjectInfo* a = InfoOf(p0);
    const ObjectInfo* b = InfoOf(p1);
    if (!a || !b) return true;
    if (a->Body && a->Body == b->Body) return false;
    if (!a->Moving && !b->Moving) return false;
    if (!a->Dynamic && !b->Dynamic && !a->Trigger && !b->Trigger) return false;
    if (World && World->Sweeping)
        return !a->Trigger && !b->Trigger && LayersMeet(*a, *b);
    return true;
}

CombineScope::CombineScope()
    : m_Restitution(gCalculateCombinedRestitutionCallback), m_Friction(gCalculateCombinedFrictionCallback) {
    gCalculateCombinedRestitutionCallback = &CombinedRestitution;
    gCalculateCombinedFrictionCallback = &CombinedFriction;
}

CombineScope::~CombineScope() {
    gCalculateCombinedRestitutionCallback = m_Restitution;
    gCalculateCombinedFrictionCallback = m_Friction;
}

SteppingParts MakeSteppingParts(const btVector3& gravity) {
    SteppingParts p;
    p.Config = std::make_unique<btDefaultCollisionConfiguration>();
    p.Dispatcher = std::make_unique<btCollisionDispatcher>(p.Config.get());
    p.Dispatcher->setNearCallback(&NearCallback);
    UseSphereBoxTest(*p.Dispatcher);
    p.Broadphase = std::make_unique<btDbvtBroadphase>();
    p.Filter = std::make_unique<PairFilter>();
    p.Broadphase->getOverlappingPairCache()->setOverlapFilterCallback(p.Filter.get());
    p.Solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    p.World = std::make_unique<SteppingWorld>(p.Dispatcher.get(), p.Broadphase.get(), p.Solver.get(), p.Config.get());
    p.Filter->World = p.World.get();
    // Static colliders get their bounds refreshed when they move, not every step.
    p.World->setForceUpdateAllAabbs(false);
    // Overlaps are pushed apart without adding speed, so rebounds keep their speed.
    p.World->getSolverInfo().m_splitImpulsePenetrationThreshold = 0.0f;
    // Bounciness holds at every speed: a grazing ball reflects instead of sticking.
    p.World->getSolverInfo().m_restitutionVelocityThreshold = 0.0f;
    p.World->setGravity(gravity);
    return p;
}

}  // namespace Engine::PhysicsDetail
