/*
 * Keeps the engine's colliders and rigid bodies in step with a Bullet world. Registration only
 * creates state records and sets dirty flags; Bullet objects are brought up to date later, through
 * Flush, when a step or a query needs them. A step pushes moved transforms and gathered forces in,
 * runs Bullet once, writes dynamic bodies back to their transforms and then handles contacts and
 * hooks. Transform::HasChanged and the last written pose tell moves made by game code from moves
 * made by the simulation.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Layers.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SteppingWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <vector>

namespace Engine {
namespace PhysicsDetail {

// Defined here, where the Bullet headers are included, so that the Bullet objects these states own
// are complete types when they are destroyed.
ColliderState::ColliderState() = default;
ColliderState::~ColliderState() = default;
BodyState::BodyState() = default;
BodyState::~BodyState() = default;

}  // namespace PhysicsDetail

using namespace PhysicsDetail;

// Combines one surface value of two touching colliders. The mode with the greater enum value wins,
// so swapping the two sides changes nothing. With 0.2 and 0.6, Average gives 0.4, Minimum 0.2,
// Multiply 0.12 and Maximum 0.6.
float CombinePhysics(float a, PhysicsCombine modeA, float b, PhysicsCombine modeB) {
    switch (std::max(modeA, modeB)) {
        case PhysicsCombine::Average: return (a + b) * 0.5f;
        case PhysicsCombine::Minimum: return std::min(a, b);
        case PhysicsCombine::Multiply: return a * b;
        case PhysicsCombine::Maximum: return std::max(a, b);
    }
    // Reached only by a mode outside the enumerators, which is then treated as Average.
    return (a + b) * 0.5f;
}

PhysicsWorld::Impl::Impl(PhysicsWorld& owner) : Owner(owner) { MakeSimulation(); }

void PhysicsWorld::Impl::MakeSimulation() {
    SteppingParts parts = MakeSteppingParts(ToBt(Owner.m_Gravity));
    Config = std::move(parts.Config);
    Dispatcher = std::move(parts.Dispatcher);
    Broadphase = std::move(parts.Broadphase);
    Solver = std::move(parts.Solver);
    Filter = std::move(parts.Filter);
    World = std::move(parts.World);
    // Non-owning alias of World; DropSimulation must null it together with World.
    Simulation = World.get();
}

// Works on the registered states without removing them, so their ids and their order survive.
// Everything is marked dirty, and the next Flush has to build it again.
void PhysicsWorld::Impl::DropSimulation() {
    for (auto& b : Bodies) {
        Unlink(*b);
        if (b->Body) {
            // While a Bullet body exists it holds the current velocity, and the component's own
            // fields may be stale. They are refreshed here because Velocity() falls back to them
            // once the body is gone.
            b->Component->m_Velocity = FromBt(b->Body->getLinearVelocity());
            b->Component->m_AngularVelocity = FromBt(b->Body->getAngularVelocity());
        }
        b->Body.reset();
        b->Compound.reset();
        b->Solids.clear();
        b->Children.clear();
        b->ShapeDirty = true;
        b->SettingsDirty = true;
    }
    for (auto& c : Colliders) {
        // Bullet's world keeps raw pointers, so an object must leave it before being freed.
        if (c->InWorld) World->removeCollisionObject(c->Object.get());
        c->InWorld = false;
        c->Object.reset();
        c->Body = nullptr;
        c->ChildIndex = -1;
        c->Dirty = true;
    }
    // The role lists hold plain pointers sorted by a structure that no longer exists; Flush fills
    // them again.
    Statics.clear();
    Riders.clear();
    Attached.clear();
    // The world goes first because it refers to the solver, broadphase and dispatcher; the
    // dispatcher in turn refers to the configuration, which goes last.
    World.reset();
    Filter.reset();
    Solver.reset();
    Broadphase.reset();
    Dispatcher.reset();
    Config.reset();
    Simulation = nullptr;
    Dirty = true;
    // Frame and step counts start at 0, so -1 matches neither and the next query has to sync
    // placements again.
    SyncedFrame = -1;
    SyncedStep = -1;
}

// Components can outlive the world. Their back pointers are cleared so that a later OnDisable or
// destructor finds no world and does not call into freed memory.
PhysicsWorld::Impl::~Impl() {
    for (auto& b : Bodies) {
        Unlink(*b);
        b->Component->m_State = nullptr;
        b->Component->m_World = nullptr;
    }
    for (auto& c : Colliders) {
        if (c->InWorld) World->removeCollisionObject(c->Object.get());
        c->Component->m_State = nullptr;
        c->Component->m_World = nullptr;
    }
    Bodies.clear();
    Colliders.clear();
}

PhysicsWorld::PhysicsWorld() : m_Impl(std::make_unique<Impl>(*this)) {}
PhysicsWorld::~PhysicsWorld() = default;

// Calling this again returns the existing system. The m_State test keeps a component that has
// already joined from being registered twice.
PhysicsWorld& PhysicsWorld::Install(Runtime& runtime) {
    if (auto* w = runtime.GetSystem<PhysicsWorld>()) return *w;
    PhysicsWorld& world = runtime.AddSystem<PhysicsWorld>();
    // Components that became active before the world existed join it now.
    for (Scene* scene : {&runtime.ActiveScene(), &runtime.PersistentScene()})
        for (const auto& root : scene->Roots()) {
            // Bodies of a root join before its colliders, and ids follow that order.
            for (RigidBody* b : root->GetComponentsInChildren<RigidBody>())
                if (b->IsActiveAndEnabled() && !b->m_State) world.Add(*b);
            for (Collider* c : root->GetComponentsInChildren<Collider>())
                if (c->IsActiveAndEnabled() && !c->m_State) world.Add(*c);
        }
    return world;
}

PhysicsWorld* PhysicsWorld::Current() {
    Runtime* rt = Runtime::Current();
    return rt ? rt->GetSystem<PhysicsWorld>() : nullptr;
}

// Flush runs at once rather than at the next step, so the new world is already filled when this
// returns.
void PhysicsWorld::ResetSimulation() {
    Impl& s = *m_Impl;
    s.DropSimulation();
    s.MakeSimulation();
    s.Flush();
}

void PhysicsWorld::SetGravity(Vec3 gravity) {
    m_Gravity = gravity;
    m_Impl->World->setGravity(ToBt(gravity));
    // Bullet also stores gravity on each body, so setting it on the world alone is not enough; the
    // bodies' settings are flagged to be applied again.
    for (auto& b : m_Impl->Bodies) b->SettingsDirty = true;
    m_Impl->Dirty = true;
}

std::size_t PhysicsWorld::ColliderCount() const { return m_Impl->Colliders.size(); }
std::size_t PhysicsWorld::BodyCount() const { return m_Impl->Bodies.size(); }
// Differs from ColliderCount: colliders that are part of a body's shape have no object of their
// own. One body in the world with two such colliders counts as one object here.
std::size_t PhysicsWorld::SimulatedObjectCount() const {
    return static_cast<std::size_t>(m_Impl->World->getNumCollisionObjects());
}

// ---- registration ----------------------------------------------------------------------

void PhysicsWorld::Add(Collider& c) {
    // Only the record is made here; the Bullet object follows in Flush. The state sits behind a
    // unique_ptr, so pointers to it stay valid when the vector grows.
    auto state = std::make_unique<ColliderState>();
    state->Component = &c;
    state->Placement = &c.GetTransform();
    state->Info.Owner = &c.Owner();
    // Ids only count up, so a lower id means an earlier join; pair keys and the A/B order of a
    // pair rely on them.
    state->Id = m_Impl->NextId++;
    c.m_State = state.get();
    c.m_World = this;
    m_Impl->Colliders.push_back(std::move(state));
    m_Impl->Dirty = true;
}

// Can be re-entered: dropping pairs may run hooks, and a hook may destroy this very collider. The
// inner call then only sets Gone and aborts events, while the outer call still owns the cleanup
// and the state stays alive until its erase.
void PhysicsWorld::Remove(Collider& c, bool notify) {
    ColliderState* state = c.m_State;
    if (!state) return;
    if (state->Leaving) {
        // Destroyed by a hook that heard it leave: nothing may reach it any more.
        state->Gone = true;
        m_Impl->AbortEventsOf(*state);
        return;
    }
    state->Leaving = true;
    m_Impl->DropPairsOf(*state, notify);
    // With Gone set the component no longer exists, so it must not be written to.
    if (!state->Gone) {
        c.m_State = nullptr;
        c.m_World = nullptr;
    }
    m_Impl->DetachCollider(*state);
    auto& list = m_Impl->Colliders;
    // Looked up only now, since hooks may have added or removed colliders and shifted positions.
    list.erase(std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == state; }));
    m_Impl->Dirty = true;
}

void PhysicsWorld::MarkChanged(Collider& c) {
    if (!c.m_State) return;
    c.m_State->Dirty = true;
    m_Impl->Dirty = true;
}

// Flags only the colliders. The caller must also set the world's Dirty, as Add and MarkChanged do,
// or Flush is not prompted.
void PhysicsWorld::MarkCollidersBelow(SceneObject& root) {
    for (Collider* c : root.GetComponentsInChildren<Collider>(true))
        if (c->m_State) c->m_State->Dirty = true;
}

void PhysicsWorld::Add(RigidBody& b) {
    auto state = std::make_unique<BodyState>();
    state->Component = &b;
    state->Placement = &b.GetTransform();
    state->Info.Owner = &b.Owner();
    state->Id = m_Impl->NextId++;
    state->Info.Body = state.get();
    b.m_State = state.get();
    b.m_World = this;
    m_Impl->Bodies.push_back(std::move(state));
    // Colliders at or below the new body's object may now belong to it instead of standing alone,
    // so their roles must be worked out again.
    MarkCollidersBelow(b.Owner());
    m_Impl->Dirty = true;
}

// Every reference to the state is dropped before it is erased. Its colliders stay registered, but
// without a body, and are marked dirty to find a new role.
void PhysicsWorld::Remove(RigidBody& b) {
    BodyState* state = b.m_State;
    if (!state) return;
    m_Impl->Unlink(*state);
    if (state->Body) {
        // Saved so that Velocity() and AngularVelocity() keep their values while the body is out
        // of the world.
        b.m_Velocity = FromBt(state->Body->getLinearVelocity());
        b.m_AngularVelocity = FromBt(state->Body->getAngularVelocity());
    }
    for (auto& c : m_Impl->Colliders)
        if (c->Body == state) {
            if (c->InWorld) {
                m_Impl->World->removeCollisionObject(c->Object.get());
                c->InWorld = false;
            }
            c->Body = nullptr;
            c->Dirty = true;
        }
    auto& list = m_Impl->Bodies;
    list.erase(std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == state; }));
    b.m_State = nullptr;
    b.m_World = nullptr;
    m_Impl->Dirty = true;
}

void PhysicsWorld::MarkChanged(RigidBody& b, bool reshape) {
    if (!b.m_State) return;
    b.m_State->SettingsDirty = true;
    if (reshape) MarkCollidersBelow(b.Owner());
    m_Impl->Dirty = true;
}

// ---- stepping --------------------------------------------------------------------------

void PhysicsWorld::Impl::SyncColliders() {
    // Static colliders: moved ones are placed again, rescaled ones rebuilt.
    for (ColliderState* c : Statics) {
        Transform& t = *c->Placement;
        if (!t.HasChanged) continue;
        t.HasChanged = false;
        // A shape is built for one scale, so a new scale needs a rebuild by the Flush below, while
        // a plain move only needs a new placement.
        if (t.LossyScale() != c->BuiltScale) {
            c->Dirty = true;
            Dirty = true;
            continue;
        }
        c->Object->setWorldTransform(ColliderPlacement(*c));
        // Refreshes the broadphase box, which would otherwise still cover the old place.
        World->updateSingleAabb(c->Object.get());
    }
    // Parts of a body: their flags are the body's to clear; only a new scale or a move
    // relative to the body changes the body's shape.
    for (ColliderState* c : Attached) {
        Transform& t = *c->Placement;
        if (!t.HasChanged) continue;
        if (t.LossyScale() != c->BuiltScale) {
            c->Dirty = true;
            Dirty = true;
        } else if (c->Body->Compound) {
            // Placement relative to the body. With the body at (5,0,0) and the collider at
            // (5,1,0), unrotated, it is (0,1,0). Moving both by 3 along x leaves it (0,1,0), and
            // nothing is rebuilt.
            btTransform rel = BodyPlacement(*c->Body).inverse() * ColliderPlacement(*c);
            if (FromBt(rel.getOrigin()) != c->LocalPosition || FromBt(rel.getRotation()) != c->LocalRotation) {
                c->Dirty = true;
                Dirty = true;
            }
        }
        // When collider and body share a transform, the flag is left set: SyncIn still needs it to
        // notice that the body moved.
        if (&t != c->Body->Placement) t.HasChanged = false;
    }
    // Riders keep their flags here; SyncIn places them in any case and clears the flags
    // afterwards.
    for (ColliderState* c : Riders)
        if (c->Placement->HasChanged && c->Placement->LossyScale() != c->BuiltScale) {
            c->Dirty = true;
            Dirty = true;
        }
    Flush();
}

void PhysicsWorld::Impl::SyncIn(float step) {
    // DampingStep remembers the step length the body settings were last made for, so a different
    // length flags all of them.
    if (step != DampingStep) {
        DampingStep = step;
        for (auto& b : Bodies) b->SettingsDirty = true;
        Dirty = true;
    }
    // Joins and departures first: the role lists below must be current.
    Flush();
    SyncColliders();

    for (auto& bp : Bodies) {
        BodyState& b = *bp;
        if (!b.InWorld) continue;
        btRigidBody& body = *b.Body;
        Transform& t = *b.Placement;
        const bool kinematic = !b.Info.Dynamic;
        Vec3 moved;
        if (t.HasChanged) {
            t.HasChanged = false;
            Vec3 pos = t.Position();
            Quat rot = t.Rotation();
            // HasChanged may be set without a new pose, for example by a change of scale.
            // Comparing with the last written pose avoids waking the body for that.
            if (pos != b.WrittenPosition || rot != b.WrittenRotation) {
                moved = pos - b.WrittenPosition;
                btTransform world(ToBt(rot), ToBt(pos));
                body.setWorldTransform(world);
                // A kinematic body keeps its old interpolation placement so that Bullet
                // derives its velocity from the move; a dynamic body is placed outright.
                if (!kinematic) body.setInterpolationWorldTransform(world);
                body.activate(true);
                b.WrittenPosition = pos;
                b.WrittenRotation = rot;
            }
        }
        if (kinematic) {
            // Velocity implied by the move: 0.1 units in a step of 0.02 s gives 5 units per
            // second.
            b.PreStepVelocity = moved / step;
        } else {
            // Forces gathered since the last step are handed over once and cleared, so each
            // AddForce call acts for a single step.
            if (b.Force != Vec3{} || b.Torque != Vec3{}) {
                body.applyCentralForce(ToBt(b.Force));
                body.applyTorque(ToBt(b.Torque));
                body.activate(true);
                b.Force = {};
                b.Torque = {};
            }
            // Read after game code has set its velocities and before the solver changes them.
            b.PreStepVelocity = FromBt(body.getLinearVelocity());
        }
    }
    for (ColliderState* c : Riders) {
        c->Object->setWorldTransform(ColliderPlacement(*c));
        c->Placement->HasChanged = false;
    }
}

// Kinematic bodies are skipped because their transform is the source of their pose; sleeping ones
// because they have not moved.
void PhysicsWorld::Impl::WriteBack() {
    for (auto& bp : Bodies) {
        BodyState& b = *bp;
        if (!b.InWorld || !b.Info.Dynamic || !b.Body->isActive()) continue;
        const btTransform& world = b.Body->getWorldTransform();
        Vec3 pos = FromBt(world.getOrigin());
        // Without spin the basis is as written last time; skip the costly conversion.
        Quat rot = b.Body->getAngularVelocity().isZero() ? b.WrittenRotation : FromBt(world.getRotation());
        if (pos == b.WrittenPosition && rot == b.WrittenRotation) continue;
        Transform& t = *b.Placement;
        t.SetPosition(pos);
        if (rot != b.WrittenRotation) t.SetRotation(rot);
        b.WrittenPosition = pos;
        b.WrittenRotation = rot;
        // This write is the simulation's own. Left set, the flags would make the next sync take it
        // for a move by game code.
        t.HasChanged = false;
        for (ColliderState* s : b.Solids) s->Placement->HasChanged = false;
    }
}

void PhysicsWorld::Impl::SyncForQuery() {
    Runtime* rt = Runtime::Current();
    // Without a runtime both counts are 0, so after the first sync only Dirty brings another one.
    std::int64_t frame = rt ? rt->GetTime().FrameCount() : 0;
    std::int64_t steps = rt ? rt->GetTime().PhysicsStepCount() : 0;
    if (!Dirty && frame == SyncedFrame && steps == SyncedStep) return;
    SyncedFrame = frame;
    SyncedStep = steps;
    Flush();
    SyncColliders();
    // Bodies and riders are placed without touching velocities; the step clears their flags.
    for (auto& b : Bodies) {
        if (!b->InWorld || !b->Placement->HasChanged) continue;
        // A kinematic body gets its old interpolation placement back, so the next step still
        // derives velocity from the whole move. HasChanged and WrittenPosition also stay as they
        // are, which lets SyncIn see that move.
        btTransform keep = b->Body->getInterpolationWorldTransform();
        b->Body->setWorldTransform(BodyPlacement(*b));
        if (b->Info.Dynamic) keep = b->Body->getWorldTransform();
        b->Body->setInterpolationWorldTransform(keep);
        World->updateSingleAabb(b->Body.get());
    }
    for (ColliderState* c : Riders) {
        c->Object->setWorldTransform(ColliderPlacement(*c));
        World->updateSingleAabb(c->Object.get());
    }
}

void PhysicsWorld::Step(float step) {
    // Written as a negation so that NaN is turned away along with zero and negative steps.
    if (!(step > 0.0f)) return;
    Impl& s = *m_Impl;
    s.SyncIn(step);
    ++s.Steps;
    for (auto& b : s.Bodies)
        if (b->InWorld && b->Info.Dynamic) {
            // Taken after SyncIn, so a teleport by game code counts as the start of the step and
            // not as motion within it.
            b->StepStartPosition = b->WrittenPosition;
            b->StepStartRotation = b->WrittenRotation;
            b->SteppedIn = s.Steps;
        }
    {
        CombineScope scope;
        // With 0 substeps Bullet advances once by exactly the given time and carries no remainder
        // into the next call.
        s.World->stepSimulation(step, 0, step);
    }
    // Transforms are written before events go out, so hooks see the poses this step produced.
    // Dispatch comes last because hooks may add or remove objects.
    s.WriteBack();
    s.GatherContacts();
    s.CompareContacts();
    s.DispatchEvents();
}

}  // namespace Engine
