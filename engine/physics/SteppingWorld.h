#pragma once

// Internal to engine/physics (and its peer benchmark, which steps plain Bullet objects the
// same way): the Bullet world our physics steps, its pair rules and how it is set up.
// Objects are read through their user pointer, an ObjectInfo; an object without one forms
// every pair and keeps Bullet's material rules, and one without an owner ignores layers.

#include "engine/physics/PhysicsState.h"

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

namespace Engine::PhysicsDetail {

/// Sweeps fast bodies by clamping their motion at the first hit; the contact of the next
/// step then rebounds them with their full speed. (Speculative contacts would cancel the
/// rebound of a bouncy ball.)
class SteppingWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    bool Sweeping = false;

protected:
    void createPredictiveContacts(btScalar) override { releasePredictiveContacts(); }
    void solveConstraints(btContactSolverInfo& info) override;
    void integrateTransforms(btScalar timeStep) override;

private:
    /// A gap the solver gives no impulse for within a step.
    static constexpr btScalar NotYet = 1.0e3f;
    std::vector<btRigidBody*> m_Others;
};

/// Which objects may form pairs at all; during sweeps also the layers and triggers.
class PairFilter final : public btOverlapFilterCallback {
public:
    const SteppingWorld* World = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

/// Our material rules apply only while our world steps; other Bullet users keep theirs.
class CombineScope {
public:
    CombineScope();
    ~CombineScope();
    CombineScope(const CombineScope&) = delete;
    CombineScope& operator=(const CombineScope&) = delete;

private:
    CalculateCombinedCallback m_Restitution;
    CalculateCombinedCallback m_Friction;
};

/// What a stepping world is made of, in the order it must be freed (last first).
struct SteppingParts {
    std::unique_ptr<btDefaultCollisionConfiguration> Config;
    std::unique_ptr<btCollisionDispatcher> Dispatcher;
    std::unique_ptr<btBroadphaseInterface> Broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> Solver;
    std::unique_ptr<PairFilter> Filter;
    std::unique_ptr<SteppingWorld> World;
};

/// An empty world with our pair rules, contact tests and solver settings.
SteppingParts MakeSteppingParts(const btVector3& gravity);

}  // namespace Engine::PhysicsDetail
