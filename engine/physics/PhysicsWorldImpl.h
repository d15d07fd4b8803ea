#pragma once

// Internal to engine/physics: the world's private state, shared by its .cpp files.

#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsState.h"
#include "engine/physics/PhysicsWorld.h"

#include <cstdint>
#include <memory>
#include <vector>

class btBroadphaseInterface;
class btCollisionDispatcher;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btTransform;
class btSequentialImpulseConstraintSolver;

namespace Engine {

class Behaviour;

namespace PhysicsDetail {

class SteppingWorld;
class PairFilter;

/// Two colliders touching in this step, before comparing with the last step.
struct PairCandidate {
    std::uint64_t Key = 0;
    ColliderState* A = nullptr;  // the lower id
    ColliderState* B = nullptr;
    bool Touching = false;
    bool Trigger = false;
    int ContactCount = 0;
    std::array<ContactPoint, Collision::MaxContacts> Contacts{};  // normals from B towards A
};

/// A pair that touched in the last step.
struct TrackedPair {
    std::uint64_t Key = 0;
    ColliderState* A = nullptr;
    ColliderState* B = nullptr;
    bool Trigger = false;
    // Which sides heard the enter (or start): only they are owed the leave.
    bool AnnouncedA = false;
    bool AnnouncedB = false;
};

struct PairEvent {
    enum class Kind : std::uint8_t { Enter, Leave, CollisionStart };
    Kind What = Kind::Enter;
    bool Done = false;
    bool Aborted = false;  // a side left the world while the event was out
    bool ToA = true, ToB = true;  // leaves: the sides that heard the enter
    std::uint64_t Key = 0;
    ColliderState* A = nullptr;
    ColliderState* B = nullptr;
    int ContactCount = 0;
    std::array<ContactPoint, Collision::MaxContacts> Contacts{};
    Vec3 VelocityA, VelocityB;
};

/// One hit gathered by a query before sorting.
struct QueryHit {
    ColliderState* State = nullptr;
    float Fraction = 0.0f;
    Vec3 Point, Normal;
    bool Inside = false;
};

inline std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
    return a < b ? (std::uint64_t(a) << 32) | b : (std::uint64_t(b) << 32) | a;
}

}  // namespace PhysicsDetail

struct PhysicsWorld::Impl {
    explicit Impl(PhysicsWorld& owner);
    ~Impl();

    PhysicsWorld& Owner;
    std::unique_ptr<btDefaultCollisionConfiguration> Config;
    std::unique_ptr<btCollisionDispatcher> Dispatcher;
    std::unique_ptr<btBroadphaseInterface> Broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> Solver;
    std::unique_ptr<PhysicsDetail::PairFilter> Filter;
    std::unique_ptr<PhysicsDetail::SteppingWorld> World;
    btDiscreteDynamicsWorld* Simulation = nullptr;  // World, for files that do not see its type

    std::vector<std::unique_ptr<PhysicsDetail::ColliderState>> Colliders;
    std::vector<std::unique_ptr<PhysicsDetail::BodyState>> Bodies;
    // By role, rebuilt by Flush, so a step walks only what it must.
    std::vector<PhysicsDetail::ColliderState*> Statics;   // own object, no body
    std::vector<PhysicsDetail::ColliderState*> Riders;    // own object riding on a body
    std::vector<PhysicsDetail::ColliderState*> Attached;  // part of a body's shape
    std::uint32_t NextId = 1;
    bool Dirty = false;
    float DampingStep = 0.02f;
    std::int64_t SyncedFrame = -1;
    std::int64_t SyncedStep = -1;
    /// Steps taken, the first one numbered 1.
    std::uint64_t Steps = 0;

    std::vector<PhysicsDetail::PairCandidate> Candidates;
    std::vector<PhysicsDetail::TrackedPair> Pairs;
    std::vector<PhysicsDetail::TrackedPair> NextPairs;
    std::vector<PhysicsDetail::PairEvent> Events;
    std::vector<PhysicsDetail::PairEvent> Starts;
    std::vector<PhysicsDetail::PairEvent*> Active;
    std::vector<PhysicsDetail::QueryHit> Hits;

    /// Makes the Bullet world and what it steps with, empty.
    void MakeSimulation();
    /// Takes every object out of the Bullet world and frees it, keeping what the objects held.
    void DropSimulation();

    // Structure (PhysicsStructure.cpp).
    /// World placement of a collider's shape (mesh centres are baked into the vertices).
    static btTransform ColliderPlacement(const PhysicsDetail::ColliderState& c);
    static btTransform BodyPlacement(const PhysicsDetail::BodyState& b);
    void Flush();
    void SortRoles();
    void RebuildCollider(PhysicsDetail::ColliderState& c);
    void RebuildBody(PhysicsDetail::BodyState& b);
    void ApplySettings(PhysicsDetail::BodyState& b);
    void Unlink(PhysicsDetail::BodyState& b);
    void Link(PhysicsDetail::BodyState& b);
    void DetachCollider(PhysicsDetail::ColliderState& c);
    /// Places moved static colliders and rebuilds rescaled ones.
    // Stepping (PhysicsWorld.cpp).
    void SyncColliders();
    void SyncIn(float step);
    void WriteBack();
    /// Brings the simulation up to date for a query, at most once per frame and step.
    void SyncForQuery();

    // Contacts (PhysicsContacts.cpp).
    void GatherContacts();
    void CompareContacts();
    void DispatchEvents();
    /// Forgets every pair of `c`, telling triggers it was inside that it left.
    void DropPairsOf(PhysicsDetail::ColliderState& c, bool notify);
    void Deliver(PhysicsDetail::PairEvent& e);
    /// Stops every pending or running event of `c`.
    void AbortEventsOf(const PhysicsDetail::ColliderState& c);
};

}  // namespace Engine
