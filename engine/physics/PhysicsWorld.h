#pragma once

#include "engine/core/RuntimeSystem.h"
#include "engine/core/Vec3.h"
#include "engine/physics/QueryTriggers.h"
#include "engine/physics/RaycastHit.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <span>

namespace Engine {

class Collider;
class RigidBody;
class SceneObject;
namespace PhysicsDetail {
struct BodyState;
}

/// The runtime's physics: bodies and colliders register themselves while they are active;
/// each fixed step syncs moved Transforms in, steps the simulation, writes bodies back and
/// calls the trigger and collision hooks (found by comparing contacts with the last step).
///
/// Casts that start inside a collider report it first, at distance 0, with the cast origin
/// as point and the reversed direction as normal. Hits are ordered by distance, then by the
/// order in which the colliders joined the world. Queries see colliders as placed at their
/// first call in a frame or step, plus every collider added or changed since.
class PhysicsWorld final : public RuntimeSystem {
public:
    static constexpr std::uint32_t AllLayers = 0xFFFFFFFFu;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The runtime's world; added on the first call, taking in the active colliders and bodies.
    static PhysicsWorld& Install(Runtime& runtime);
    /// The current runtime's world, or null.
    static PhysicsWorld* Current();

    Vec3 Gravity() const { return m_Gravity; }
    void SetGravity(Vec3 gravity);
    /// Whether casts and overlaps report triggers unless a query says otherwise. Default true.
    bool QueriesHitTriggers() const { return m_QueriesHitTriggers; }
    void SetQueriesHitTriggers(bool hit) { m_QueriesHitTriggers = hit; }

    /// Builds the simulation anew from the registered colliders and bodies, as a fresh
    /// world would: new broadphase, pair cache, manifolds and solver, objects added in the
    /// order they joined. Velocities, forces and the contacts already announced are kept;
    /// sleeping bodies wake. The simulation's caches depend on everything it held before,
    /// and their order changes results in the last bits: a level start calls this so that
    /// the same shot plays the same whatever was played before.
    void ResetSimulation();

    /// One simulation step of `step` seconds; the runtime calls it at the fixed step.
    void Step(float step);
    void OnPhysicsStep(Runtime&, float step) override { Step(step); }

    /// Sweeps a sphere and writes up to results.size() hits (the nearest ones); returns how
    /// many. Allocates nothing once warm. Throws ArgumentOutOfRangeError for a negative radius.
    int SphereCast(Vec3 origin, float radius, Vec3 direction, std::span<RaycastHit> results,
                   float maxDistance = Infinity, std::uint32_t layerMask = AllLayers,
                   QueryTriggers triggers = QueryTriggers::UseGlobal);
    /// The nearest hit along a ray.
    bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = Infinity,
                 std::uint32_t layerMask = AllLayers, QueryTriggers triggers = QueryTriggers::UseGlobal);
    /// Colliders overlapping a sphere, in the order they joined the world; returns the count written.
    int OverlapSphere(Vec3 center, float radius, std::span<Collider*> results, std::uint32_t layerMask = AllLayers,
                      QueryTriggers triggers = QueryTriggers::UseGlobal);

    /// Registered colliders and bodies, and objects inside the simulation (for checks).
    std::size_t ColliderCount() const;
    std::size_t BodyCount() const;
    std::size_t SimulatedObjectCount() const;

    struct Impl;

private:
    friend class Collider;
    friend class RigidBody;

    void Add(Collider& c);
    /// `notify`: tell triggers it was inside that it left (not from a destructor).
    void Remove(Collider& c, bool notify = true);
    void MarkChanged(Collider& c);
    void Add(RigidBody& b);
    void Remove(RigidBody& b);
    /// `reshape`: its colliders' shapes depend on the change.
    void MarkChanged(RigidBody& b, bool reshape = false);

    static PhysicsDetail::BodyState* NearestBody(const Collider& c);
    static void MarkCollidersBelow(SceneObject& root);

    // Before m_Impl: the simulation reads the gravity when it is made.
    Vec3 m_Gravity{0.0f, -9.81f, 0.0f};
    bool m_QueriesHitTriggers = true;
    std::unique_ptr<Impl> m_Impl;
};

}  // namespace Engine
