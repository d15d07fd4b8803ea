/*
 * Prepares one physics scenario that can be run in two ways. Table starts the game, gathers the
 * level's static colliders and draws repeatable ball starts; a benchmark builds engine bodies from
 * those starts, or passes colliders and starts to RawTable, which rebuilds them in Bullet. Check
 * Table's Ready before using either. RawTable reads the colliders only while it is constructed;
 * after that StepOnce advances its world and refreshes Positions, and ReadVelocities must run
 * before OnTable judges the result.
 */
#pragma once

// A shipped table (level 6: its ground, walls, blocks and the holes' triggers, built by the
// game from its template and tables) with N balls rolling and rebounding, for our physics
// layer, and the same bodies, shapes and world (SteppingWorld) as plain Bullet objects: the
// floor our layer is measured against.

#include "bench/BenchGame.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/SteppingWorld.h"
#include "game/gameplay/LauncherObject.h"
#include "game/scene/SceneObjectsPool.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace BenchSupport::Physics {

using namespace Engine;


constexpr float Step = 0.02f;
constexpr int Level = 6;
constexpr float BallRadius = 0.3f;
constexpr float BallMass = 2.0f;
const PhysicsMaterial BallMaterial{0.0f, 1.0f, PhysicsCombine::Minimum, PhysicsCombine::Maximum};
constexpr RigidBodyConstraints BallConstraints = RigidBodyConstraints::FreezePositionY | RigidBodyConstraints::FreezeRotation;

struct BallStart {
    Vec3 Position, Velocity;
};

/// The table of the level, with no ball of the game's own on it.
struct Table {
    BenchGame Game;
    // Not owned: the pointers belong to the running level and are good only as long as its objects
    // exist.
    std::vector<Collider*> Colliders;  // the table's, all static
    bool Ready = false;

    Table() {
        if (!Game.Start(Level) || !Game.Enter()) return;
        for (LauncherObject* b :
             SceneObjectsPool::Instance()->SceneObjParent()->Owner().GetComponentsInChildren<LauncherObject>())
            b->Owner().SetActive(false);
        SceneObject* level = SceneObjectsPool::Instance()->LevelInstance(Level);
        // Colliders under a RigidBody are left out, because RawTable builds everything in this
        // list as a static object.
        for (Collider* c : level->GetComponentsInChildren<Collider>())
            if (c->IsActiveAndEnabled() && !c->Owner().GetComponentInParent<RigidBody>()) Colliders.push_back(c);
        Ready = !Colliders.empty();
    }

    /// Seeded: free places on the table (no solid within reach) and speeds of 4–10 m/s.
    std::vector<BallStart> Balls(int n) {
        PhysicsWorld& world = *PhysicsWorld::Current();
        std::uint32_t seed = 12345;
        // A linear congruential generator that wraps modulo 2^32. Dropping the low 8 bits leaves
        // 24, which a float holds exactly, so the result is at least 0 and at most 16777215 /
        // 16777216, never 1.
        auto next = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
        };
        std::vector<BallStart> balls;
        Collider* hits[8];
        // Draws a place, tests it and drops it if blocked. The limit on tries ends the search on a
        // crowded table, so fewer than n balls can come back.
        for (int tries = 0; static_cast<int>(balls.size()) < n && tries < 100000; ++tries) {
            // x lies in [-4, 4) and z in [-8, 8), inside the limits OnTable checks. Braces
            // evaluate left to right, so x is drawn before z.
            const Vec3 p{-4.0f + 8.0f * next(), ConstData::BallPosY, -8.0f + 16.0f * next()};
            bool free = true;
            // Reaches 0.3 * 1.5 = 0.45 from the centre, which leaves a gap of 0.15 between a new
            // ball and the nearest solid.
            const int count = world.OverlapSphere(p, BallRadius * 1.5f, hits, PhysicsWorld::AllLayers, QueryTriggers::Ignore);
            for (int i = 0; i < count; ++i) free = free && hits[i]->IsTrigger();
            // Centres more than 0.9 apart keep at least 0.3 between the surfaces of two balls.
            for (const BallStart& b : balls) free = free && (b.Position - p).Length() > 3 * BallRadius;
            if (!free) continue;
            // Drawn only for accepted places: a rejected try uses two numbers and an accepted one
            // four. Changing that order changes every later start.
            const float angle = 6.2831853f * next(), speed = 4.0f + 6.0f * next();
            balls.push_back({p, {speed * std::cos(angle), 0.0f, speed * std::sin(angle)}});
        }
        return balls;
    }
};

// Entry i of both vectors must describe the same ball. A ball that left the table, changed height
// by 0.001 or more, or slowed to 1 or less is not counted.
inline int OnTable(const std::vector<Vec3>& positions, const std::vector<Vec3>& velocities) {
    int n = 0;
    for (std::size_t i = 0; i < positions.size(); ++i)
        n += std::fabs(positions[i].x) < 5 && std::fabs(positions[i].z) < 9 &&
             std::fabs(positions[i].y - ConstData::BallPosY) < 1e-3f && velocities[i].Length() > 1.0f;
    return n;
}

/// The same table and balls, as plain Bullet objects in a SteppingWorld.
struct RawTable {
    // Declared first and so destroyed last, after the objects and shapes its world worked with.
    PhysicsDetail::SteppingParts Parts = PhysicsDetail::MakeSteppingParts(btVector3(0, 0, 0));
    std::vector<std::unique_ptr<btCollisionShape>> Shapes;
    std::vector<std::unique_ptr<btCollisionObject>> Statics;
    std::vector<std::unique_ptr<btRigidBody>> Balls;
    // What our pair rules and sweeps read from an object: its kind and material (no layers).
    std::vector<std::unique_ptr<PhysicsDetail::ColliderState>> States;
    std::vector<Vec3> Positions, Velocities;
    bool Exact = true;  // every collider of the table has a raw twin

    // Each state is allocated separately so that its address survives growth of States:
    // Info.Single points back at the state, and the Bullet objects keep a pointer to Info.
    PhysicsDetail::ColliderState& State(bool trigger, bool dynamic, const PhysicsMaterial& m) {
        auto s = std::make_unique<PhysicsDetail::ColliderState>();
        s->Info.Single = s.get();
        s->Info.Trigger = trigger;
        s->Info.Dynamic = s->Info.Moving = dynamic;
        s->Info.Material = m;
        States.push_back(std::move(s));
        return *States.back();
    }

    RawTable(const std::vector<Collider*>& colliders, const std::vector<BallStart>& balls) {
        for (const Collider* c : colliders) {
            const Transform& t = c->GetTransform();
            const Vec3 scale = t.LossyScale();
            // A mirrored object has negative scale, but extents and radii must be positive.
            const Vec3 abs{std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
            std::unique_ptr<btCollisionShape> shape;
            if (c->Kind() == Collider::ShapeKind::Box) {
                const Vec3 half = Vec3::Scale(static_cast<const BoxCollider*>(c)->Size(), abs) * 0.5f;
                auto box = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
                // Thin boxes get a smaller margin: a smallest half extent of 0.05 gives 0.025,
                // while 1.0 keeps the 0.04.
                box->setMargin(std::min(0.04f, std::min({half.x, half.y, half.z}) * 0.5f));
                shape = std::move(box);
            } else if (c->Kind() == Collider::ShapeKind::Sphere) {
                // A sphere can't be stretched, so the largest axis counts: radius 0.5 at scale (1,
                // 2, 1) becomes 1.0.
                shape = std::make_unique<btSphereShape>(static_cast<const SphereCollider*>(c)->Radius() *
                                                        std::max({abs.x, abs.y, abs.z}));
            } else {
                // The collider is skipped and construction goes on; a caller that needs an equal
                // world has to check Exact.
                Exact = false;
                continue;
            }
            const Vec3 p = c->Center() == Vec3{} ? t.Position() : t.TransformPoint(c->Center());
            const Quat q = t.Rotation();
            auto o = std::make_unique<btCollisionObject>();
            o->setCollisionShape(shape.get());
            PhysicsDetail::ColliderState& s = State(c->IsTrigger(), false, c->Material());
            o->setUserPointer(&s.Info);
            // A trigger still reports its overlaps but pushes nothing away.
            o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                 (c->IsTrigger() ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
            o->setFriction(s.Info.Material.Friction);
            o->setRestitution(s.Info.Material.Bounciness);
            const btTransform world(btQuaternion(q.x, q.y, q.z, q.w), btVector3(p.x, p.y, p.z));
            o->setWorldTransform(world);
            o->setInterpolationWorldTransform(world);
            o->forceActivationState(ISLAND_SLEEPING);
            Parts.World->addCollisionObject(o.get(), btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
            // Moving the unique_ptr leaves the shape where it is, so the raw pointer the object
            // holds stays valid.
            Shapes.push_back(std::move(shape));
            Statics.push_back(std::move(o));
        }
        for (const BallStart& b : balls) {
            auto sphere = std::make_unique<btSphereShape>(BallRadius);
            btVector3 inertia;
            sphere->calculateLocalInertia(BallMass, inertia);
            // With no motion state, the body's own world transform is the pose that StepOnce
            // reads.
            auto body = std::make_unique<btRigidBody>(
                btRigidBody::btRigidBodyConstructionInfo(BallMass, nullptr, sphere.get(), inertia));
            PhysicsDetail::ColliderState& s = State(false, true, BallMaterial);
            body->setUserPointer(&s.Info);
            const btTransform world(btQuaternion::getIdentity(), btVector3(b.Position.x, b.Position.y, b.Position.z));
            body->setWorldTransform(world);
            body->setInterpolationWorldTransform(world);
            body->setFriction(BallMaterial.Friction);
            body->setRestitution(BallMaterial.Bounciness);
            // The balls never fall asleep, so the later steps don't become cheaper.
            body->forceActivationState(DISABLE_DEACTIVATION);
            body->setDamping(0.0f, 0.0f);
            // Together with the zero angular factor, this matches BallConstraints: no movement
            // along y and no rotation.
            body->setLinearFactor(btVector3(1, 0, 1));
            body->setAngularFactor(btVector3(0, 0, 0));
            // Bullet sweeps a body only when it moves farther than this in a step: 0.15 per 0.02
            // s, which is a speed above 7.5.
            body->setCcdMotionThreshold(BallRadius * 0.5f);
            body->setCcdSweptSphereRadius(BallRadius * 0.9f);
            Parts.World->addRigidBody(body.get(), btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
            // Done after adding, since addRigidBody gives a body the world's gravity; the flag
            // keeps later changes of that gravity away from it.
            body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
            body->setGravity(btVector3(0, 0, 0));
            body->setLinearVelocity(btVector3(b.Velocity.x, 0, b.Velocity.z));
            Shapes.push_back(std::move(sphere));
            Balls.push_back(std::move(body));
        }
        Positions.resize(Balls.size());
        Velocities.resize(Balls.size());
    }
    // The world holds plain pointers, so everything is taken out of it before the members that own
    // the objects are destroyed.
    ~RawTable() {
        for (auto& b : Balls) Parts.World->removeRigidBody(b.get());
        for (auto& o : Statics) Parts.World->removeCollisionObject(o.get());
    }
    RawTable(const RawTable&) = delete;
    RawTable& operator=(const RawTable&) = delete;

    void StepOnce() {
        {
            PhysicsDetail::CombineScope scope;
            // With zero substeps, Bullet advances by exactly the given time in one step and
            // carries no remainder over.
            Parts.World->stepSimulation(Step, 0, Step);
        }
        // A game reads every ball back each step.
        for (std::size_t i = 0; i < Balls.size(); ++i) {
            const btVector3& p = Balls[i]->getWorldTransform().getOrigin();
            Positions[i] = {p.x(), p.y(), p.z()};
        }
    }
    // Kept out of StepOnce so that a timed loop doesn't pay for it.
    void ReadVelocities() {
        for (std::size_t i = 0; i < Balls.size(); ++i) {
            const btVector3& v = Balls[i]->getLinearVelocity();
            Velocities[i] = {v.x(), v.y(), v.z()};
        }
    }
};


}  // namespace BenchSupport::Physics
