// How colliders and bodies become simulated objects: shapes, compounds, modes and settings.

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Engine {

using namespace PhysicsDetail;

// Takes the body out of the simulation but keeps the btRigidBody with its velocities and settings,
// so Link can put it back. Calling it on a body that is already out does nothing.
void PhysicsWorld::Impl::Unlink(BodyState& b) {
    if (!b.InWorld) return;
    Simulation->removeRigidBody(b.Body.get());
    b.InWorld = false;
}

// Does nothing for a body that is already in or has no btRigidBody yet. With all group and mask
// bits set, Bullet's built-in group test rejects no pair.
void PhysicsWorld::Impl::Link(BodyState& b) {
    if (b.InWorld || !b.Body) return;
    Simulation->addRigidBody(b.Body.get(), btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
    b.InWorld = true;
}

// Undoes what RebuildCollider set up, for both kinds: a collider with its own object leaves the
// simulation, and a solid one leaves its body's list. The shape itself is kept, so callers may
// free it only after this.
void PhysicsWorld::Impl::DetachCollider(ColliderState& c) {
    if (c.InWorld) {
        Simulation->removeCollisionObject(c.Object.get());
        c.InWorld = false;
    }
    if (BodyState* b = c.Body) {
        auto it = std::find(b->Solids.begin(), b->Solids.end(), &c);
        // A trigger riding on a body has Body set but is not in Solids, so its departure leaves
        // the body's shape alone.
        if (it != b->Solids.end()) {
            b->Solids.erase(it);
            b->ShapeDirty = true;
            // The body's shape may still point at this collider's shape.
            Unlink(*b);
        }
        c.Body = nullptr;
    }
}

// Searches the collider's own object first and then its parents, so the closest body wins. A
// RigidBody without state is passed over and the search goes on upwards. Returns null for a
// collider that belongs to no body.
BodyState* PhysicsWorld::NearestBody(const Collider& c) {
    for (SceneObject* o = &c.Owner(); o; o = o->Parent())
        for (const auto& comp : o->Components())
            if (auto* rb = dynamic_cast<RigidBody*>(comp.get()); rb && rb->m_State) return rb->m_State;
    return nullptr;
}

namespace {

// Compares exactly, without tolerance; RebuildCollider therefore resets the pose of colliders on
// the body's own object to exact defaults.
bool IsIdentity(Vec3 p, Quat q) { return p == Vec3{} && q == Quat{}; }

// Bakes scale and centre into a vertex copy held by the collider state, then builds a hull or a
// triangle mesh from it. Returns null after logging when the mesh is unusable. The old shape must
// be gone first, since a triangle mesh reads the very arrays that are refilled here.
std::unique_ptr<btCollisionShape> BuildMesh(ColliderState& s, const MeshCollider& mesh, Vec3 scale, bool convex) {
    if (std::string problem = mesh.Problem(); !problem.empty()) {
        Log::Error("mesh collider of '" + mesh.Owner().Name() + "': " + problem + "; it takes no part in physics");
        return nullptr;
    }
    const auto& verts = mesh.Vertices();
    s.MeshVertices.clear();
    for (Vec3 v : verts) {
        // The centre is baked in here, which is why ColliderPlacement leaves it out for meshes.
        // With vertex x = 1, centre x = 0.5 and scale 2 the result is 2 + 1 = 3. The signed scale
        // is used, so a negative one mirrors the mesh.
        Vec3 p = Vec3::Scale(v, scale) + Vec3::Scale(mesh.Center(), scale);
        s.MeshVertices.insert(s.MeshVertices.end(), {p.x, p.y, p.z});
    }
    // Starts with the bounds inside out, so the first vertex sets both.
    btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
    for (std::size_t i = 0; i < s.MeshVertices.size(); i += 3) {
        btVector3 p(s.MeshVertices[i], s.MeshVertices[i + 1], s.MeshVertices[i + 2]);
        lo.setMin(p);
        hi.setMax(p);
    }
    btVector3 extent = hi - lo;
    // An estimate from the bounds, half of the smallest half-extent: a mesh of 4 × 2 × 1 gets
    // 0.25.
    s.InnerRadius = 0.25f * std::min({extent.x(), extent.y(), extent.z()});
    if (convex) {
        // The hull copies its points, so unlike the triangle mesh below it does not depend on
        // MeshVertices afterwards.
        auto hull = std::make_unique<btConvexHullShape>(s.MeshVertices.data(), static_cast<int>(verts.size()),
                                                        static_cast<int>(3 * sizeof(float)));
        hull->setMargin(0.01f);
        hull->optimizeConvexHull();
        // Drops the triangle array of an earlier build, which a hull has no use for.
        s.Mesh.reset();
        return hull;
    }
    if (mesh.Triangles().empty()) {
        Log::Error("mesh collider of '" + mesh.Owner().Name() + "' has no triangles; it takes no part in physics");
        return nullptr;
    }
    s.MeshIndices = mesh.Triangles();
    // Bullet keeps pointers into these two vectors, not copies. They must stay unchanged and alive
    // for as long as the shape is used.
    s.Mesh = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(s.MeshIndices.size() / 3), s.MeshIndices.data(), static_cast<int>(3 * sizeof(int)),
        static_cast<int>(verts.size()), s.MeshVertices.data(), static_cast<int>(3 * sizeof(float)));
    // Triangles without a margin: casts and contacts meet the surface itself.
    return std::make_unique<btBvhTriangleMeshShape>(s.Mesh.get(), true);
}

// Makes the shape for the collider's kind at the given world scale and stores InnerRadius beside
// it. Null means the collider stays out of physics; the reason has been logged for each kind
// handled here.
std::unique_ptr<btCollisionShape> BuildShape(ColliderState& s, Vec3 scale, bool dynamic) {
    const Collider& c = *s.Component;
    // Spheres and boxes look the same mirrored, so only the size of the scale matters for them;
    // meshes get the signed scale.
    Vec3 absScale{std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
    switch (c.Kind()) {
        case Collider::ShapeKind::Sphere: {
            float radius = static_cast<const SphereCollider&>(c).Radius();
            if (!(radius >= 0.0f) || !std::isfinite(radius)) {
                Log::Error(fmt::format("sphere collider of '{}' has radius {}; it takes no part in physics",
                                       c.Owner().Name(), radius));
                return nullptr;
            }
            // A sphere cannot be stretched, so the largest axis counts: radius 0.5 at scale (1, 3,
            // 2) becomes 1.5.
            float r = radius * std::max({absScale.x, absScale.y, absScale.z});
            s.InnerRadius = r;
            return std::make_unique<btSphereShape>(r);
        }
        case Collider::ShapeKind::Box: {
            Vec3 size = static_cast<const BoxCollider&>(c).Size();
            // The sum stands in for three separate tests: one NaN or infinite component makes it
            // non-finite.
            if (!(std::min({size.x, size.y, size.z}) >= 0.0f) || !std::isfinite(size.x + size.y + size.z)) {
                Log::Error(fmt::format("box collider of '{}' has size ({}, {}, {}); it takes no part in physics",
                                       c.Owner().Name(), size.x, size.y, size.z));
                return nullptr;
            }
            // Bullet wants half extents: size (1, 2, 4) at scale 1 gives (0.5, 1, 2), so
            // InnerRadius is 0.5 and the margin 0.04. With a smallest half extent of 0.02 the
            // margin drops to 0.01.
            Vec3 half = Vec3::Scale(static_cast<const BoxCollider&>(c).Size(), absScale) * 0.5f;
            float smallest = std::min({half.x, half.y, half.z});
            s.InnerRadius = smallest;
            auto box = std::make_unique<btBoxShape>(ToBt(half));
            // The margin lies inside a box; thin boxes need a thinner one.
            box->setMargin(std::min(0.04f, smallest * 0.5f));
            return box;
        }
        case Collider::ShapeKind::Mesh: {
            const auto& mesh = static_cast<const MeshCollider&>(c);
            // A moving triangle mesh is not supported by Bullet's solver, hence the hull; the
            // shape then fills in any hollows of the mesh.
            if (dynamic && !mesh.Convex())
                Log::Warning("mesh collider of '" + c.Owner().Name() +
                             "' moves with a dynamic body; it counts as its convex hull");
            return BuildMesh(s, mesh, scale, dynamic || mesh.Convex());
        }
    }
    return nullptr;
}

}  // namespace

// World pose of the collider's shape. Scale is not part of it, as it is already built into the
// shape.
btTransform PhysicsWorld::Impl::ColliderPlacement(const ColliderState& s) {
    const Collider& c = *s.Component;
    const Transform& t = c.GetTransform();
    Vec3 center = c.Kind() == Collider::ShapeKind::Mesh ? Vec3{} : c.Center();
    Vec3 pos = center == Vec3{} ? t.Position() : t.TransformPoint(center);
    return btTransform(ToBt(t.Rotation()), ToBt(pos));
}

btTransform PhysicsWorld::Impl::BodyPlacement(const BodyState& b) {
    const Transform& t = b.Component->GetTransform();
    return btTransform(ToBt(t.Rotation()), ToBt(t.Position()));
}

// Rebuilds one collider from its component. A solid one under a body only joins that body's list,
// and the body stays out of the simulation until RebuildBody runs; any other gets a simulated
// object of its own and is added at once.
void PhysicsWorld::Impl::RebuildCollider(ColliderState& c) {
    DetachCollider(c);
    // Cleared before anything can fail, so a collider with bad settings logs once and is not tried
    // again until it is marked dirty anew.
    c.Dirty = false;
    Collider& comp = *c.Component;
    BodyState* body = PhysicsWorld::NearestBody(comp);
    bool dynamicBody = body && !body->Component->IsKinematic();
    c.BuiltScale = comp.GetTransform().LossyScale();
    // Frees the old shape before BuildShape refills the mesh arrays it may point into.
    c.Shape.reset();
    // Only solid colliders of a dynamic body are forced to a hull; a trigger keeps its triangle
    // mesh.
    c.Shape = BuildShape(c, c.BuiltScale, dynamicBody && !comp.IsTrigger());
    if (!c.Shape) return;

    if (body && !comp.IsTrigger()) {
        c.Body = body;
        // Keeps Solids ordered by Id, whatever order colliders are rebuilt in. The order matters:
        // the first one supplies the body's material.
        auto pos = std::lower_bound(body->Solids.begin(), body->Solids.end(), &c,
                                    [](const ColliderState* a, const ColliderState* b) { return a->Id < b->Id; });
        body->Solids.insert(pos, &c);
        body->ShapeDirty = true;
        Unlink(*body);
        // Pose of the collider as seen from the body, used as the child transform in the compound.
        btTransform rel = BodyPlacement(*body).inverse() * ColliderPlacement(c);
        c.LocalPosition = FromBt(rel.getOrigin());
        c.LocalRotation = FromBt(rel.getRotation());
        // Round-off must not turn a collider on the body's own object into a compound.
        if (&comp.Owner() == &body->Component->Owner() && comp.Center() == Vec3{}) {
            c.LocalPosition = {};
            c.LocalRotation = {};
        }
        return;
    }

    // Reached by static colliders and by triggers. A trigger remembers its body here without
    // entering Solids, so it adds nothing to the body's shape.
    c.Body = body;
    if (!c.Object) c.Object = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *c.Object;
    o.setCollisionShape(c.Shape.get());
    o.setUserPointer(&c.Info);
    c.Info = {};
    c.Info.Single = &c;
    c.Info.Body = body;
    c.Info.Trigger = comp.IsTrigger();
    c.Info.Moving = body != nullptr;
    c.Info.Owner = &comp.Owner();
    c.Info.Material = comp.Material();
    int flags = 0;
    if (comp.IsTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    // With a body the object is kinematic, as it gets moved along; without one it is static.
    flags |= body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    o.setCollisionFlags(flags);
    o.setFriction(c.Info.Material.Friction);
    o.setRestitution(c.Info.Material.Bounciness);
    btTransform world = ColliderPlacement(c);
    o.setWorldTransform(world);
    o.setInterpolationWorldTransform(world);
    // An object riding on a body must stay awake to keep being tested; a static one can rest from
    // the start.
    o.forceActivationState(body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    Simulation->addCollisionObject(&o, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
    c.InWorld = true;
}

// Picks the body's shape from its solid colliders, creates the btRigidBody on first use, then
// applies settings and links it. The body is taken out first because Bullet keeps bounds and
// contacts that belong to the old shape.
void PhysicsWorld::Impl::RebuildBody(BodyState& b) {
    Unlink(b);
    b.ShapeDirty = false;
    b.Info.Single = nullptr;
    b.Children.clear();
    btCollisionShape* shape = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    // One collider sitting exactly on the body needs no compound. Single is then set, so
    // ColliderOf finds it without a child index.
    if (b.Solids.size() == 1 && IsIdentity(b.Solids[0]->LocalPosition, b.Solids[0]->LocalRotation)) {
        shape = b.Solids[0]->Shape.get();
        b.Info.Single = b.Solids[0];
    } else if (!b.Solids.empty()) {
        compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.Solids.size()));
        for (ColliderState* s : b.Solids) {
            compound->addChildShape(btTransform(ToBt(s->LocalRotation), ToBt(s->LocalPosition)), s->Shape.get());
            // Child index and position in Children must match, since queries turn Bullet's child
            // index back into a collider through that list.
            s->ChildIndex = static_cast<int>(b.Children.size());
            b.Children.push_back(s);
        }
        shape = compound.get();
    } else {
        // Bullet needs a shape on every rigid body, so one without colliders gets an empty shape,
        // made once and kept.
        if (!b.Empty) b.Empty = std::make_unique<btEmptyShape>();
        shape = b.Empty.get();
    }
    if (!b.Body) {
        RigidBody& rb = *b.Component;
        // No motion state is given, so the pose is set by hand below. Inertia is left at zero here
        // and filled in by ApplySettings.
        btRigidBody::btRigidBodyConstructionInfo info(rb.Mass(), nullptr, shape);
        b.Body = std::make_unique<btRigidBody>(info);
        b.Body->setUserPointer(&b.Info);
        btTransform world = BodyPlacement(b);
        b.Body->setWorldTransform(world);
        b.Body->setInterpolationWorldTransform(world);
        b.WrittenPosition = rb.GetTransform().Position();
        b.WrittenRotation = rb.GetTransform().Rotation();
        b.Body->setLinearVelocity(ToBt(rb.m_Velocity));
        b.Body->setAngularVelocity(ToBt(rb.m_AngularVelocity));
        b.Body->setSleepingThresholds(0.1f, 0.1f);
        b.WasKinematic = !rb.IsKinematic();  // forces the first settings pass to set the mode
    } else {
        b.Body->setCollisionShape(shape);
    }
    // The old compound is freed only now, after the body has been pointed at its new shape.
    b.Compound = std::move(compound);
    // Must come before Link: Bullet sorts a body by its mass and flags at the moment it is added.
    ApplySettings(b);
    Link(b);
}

// Copies all settings of the component to the Bullet body. It needs an existing btRigidBody with
// its final shape, because inertia is computed from that shape.
void PhysicsWorld::Impl::ApplySettings(BodyState& b) {
    b.SettingsDirty = false;
    RigidBody& rb = *b.Component;
    btRigidBody& body = *b.Body;
    bool kinematic = rb.IsKinematic();
    // Bullet sorts bodies into moving and resting lists when they are added, so a change of
    // mode takes them out and puts them back once the mass is right.
    bool relink = false;
    if (kinematic != b.WasKinematic) {
        // False when called from RebuildBody, which has already unlinked the body and links it
        // itself.
        relink = b.InWorld;
        Unlink(b);
        b.WasKinematic = kinematic;
        int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
        if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        body.setCollisionFlags(flags);
        if (kinematic) {
            // A body turned kinematic drops the speed the solver gave it and takes its pose from
            // the transform.
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
            btTransform world = BodyPlacement(b);
            body.setWorldTransform(world);
            body.setInterpolationWorldTransform(world);
        }
    }
    // Without colliders there is nothing to push against, so contact response is off; it returns
    // once a solid collider joins.
    int noResponse = b.Solids.empty() ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
    body.setCollisionFlags((body.getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE) | noResponse);

    b.Info.Body = &b;
    b.Info.Dynamic = !kinematic;
    b.Info.Moving = true;
    b.Info.Trigger = false;
    b.Info.Owner = &rb.Owner();
    // One body has one material here, that of its solid collider with the lowest Id, or the
    // defaults when it has none.
    b.Info.Material = b.Solids.empty() ? PhysicsMaterial{} : b.Solids[0]->Component->Material();
    body.setFriction(b.Info.Material.Friction);
    body.setRestitution(b.Info.Material.Bounciness);

    if (kinematic) {
        // Bullet expects mass 0 for bodies the solver must not move. Staying awake lets a
        // kinematic body keep affecting what it touches.
        body.setMassProps(0.0f, btVector3(0, 0, 0));
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        btVector3 inertia(0, 0, 0);
        // An empty shape has no useful inertia, so a body without colliders gets a tenth of its
        // mass on each axis: mass 5 gives 0.5, which still lets it turn.
        if (!b.Solids.empty())
            body.getCollisionShape()->calculateLocalInertia(rb.Mass(), inertia);
        else
            inertia = btVector3(1, 1, 1) * (0.1f * rb.Mass());
        body.setMassProps(rb.Mass(), inertia);
        // The state is reset only when leaving DISABLE_DEACTIVATION, so changing some other
        // setting does not wake a sleeping body.
        if (!rb.SleepingAllowed())
            body.forceActivationState(DISABLE_DEACTIVATION);
        else if (body.getActivationState() == DISABLE_DEACTIVATION)
            body.forceActivationState(ACTIVE_TAG);
    }
    // Brings the world-space inertia in line with the new mass properties and the current
    // rotation.
    body.updateInertiaTensor();

    // The flag matters as much as the value: without it Bullet would overwrite a body's zero
    // gravity with the world's when the body is added.
    if (rb.UseGravity() && !kinematic) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(ToBt(Owner.m_Gravity));
    } else {
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }

    // Bullet scales by (1 − d)^step; pick d so that one step scales by max(0, 1 − drag × step).
    auto damping = [&](float drag) {
        // With drag 2 and a DampingStep of 0.02, keep is 0.96 and the damping 1 − 0.96^50, about
        // 0.87. Once drag × step reaches 1 the result is full damping.
        float keep = std::max(0.0f, 1.0f - drag * DampingStep);
        return keep <= 0.0f ? 1.0f : 1.0f - std::pow(keep, 1.0f / DampingStep);
    };
    body.setDamping(damping(rb.Drag()), damping(rb.AngularDrag()));

    RigidBodyConstraints k = rb.Constraints();
    // A frozen axis gets factor 0, which stops the solver from changing velocity along it.
    auto keep = [&](RigidBodyConstraints bit) { return HasAny(k, bit) ? 0.0f : 1.0f; };
    body.setLinearFactor(btVector3(keep(RigidBodyConstraints::FreezePositionX),
                                   keep(RigidBodyConstraints::FreezePositionY),
                                   keep(RigidBodyConstraints::FreezePositionZ)));
    body.setAngularFactor(btVector3(keep(RigidBodyConstraints::FreezeRotationX),
                                    keep(RigidBodyConstraints::FreezeRotationY),
                                    keep(RigidBodyConstraints::FreezeRotationZ)));
    // The factors only hold back new changes, so speed already present on a frozen axis is removed
    // here.
    body.setLinearVelocity(body.getLinearVelocity() * body.getLinearFactor());
    body.setAngularVelocity(body.getAngularVelocity() * body.getAngularFactor());

    // The smallest InnerRadius among the colliders decides, so that the sweep sphere fits the
    // thinnest part.
    float inner = 0.0f;
    for (std::size_t i = 0; i < b.Solids.size(); ++i)
        inner = i == 0 ? b.Solids[i]->InnerRadius : std::min(inner, b.Solids[i]->InnerRadius);
    // An inner radius of 0.5 gives a threshold of 0.25 and a sweep sphere of 0.45: motion beyond
    // the threshold in one step is swept. A threshold of 0 turns continuous detection off in
    // Bullet.
    if (rb.ContinuousCollision() && inner > 0.0f && !kinematic) {
        body.setCcdMotionThreshold(inner * 0.5f);
        body.setCcdSweptSphereRadius(inner * 0.9f);
    } else {
        body.setCcdMotionThreshold(0.0f);
        body.setCcdSweptSphereRadius(0.0f);
    }
    if (relink) Link(b);
}

// Brings the simulation up to date with all pending changes, and costs one test when there are
// none. Colliders go first, because rebuilding them marks their bodies' shapes dirty and unlinks
// them; the body loop then rebuilds and links those bodies again.
void PhysicsWorld::Impl::Flush() {
    if (!Dirty) return;
    Dirty = false;
    for (std::size_t i = 0; i < Colliders.size(); ++i)
        if (Colliders[i]->Dirty) RebuildCollider(*Colliders[i]);
    for (auto& b : Bodies) {
        // RebuildBody applies the settings too, so a body needs only one of the two branches.
        if (b->ShapeDirty)
            RebuildBody(*b);
        else if (b->SettingsDirty)
            ApplySettings(*b);
    }
    // Comes last, as the lists depend on the InWorld and Body values settled above.
    SortRoles();
}

// Sorts colliders by how they take part: Statics and Riders have their own object, without or with
// a body, and Attached ones are part of a body's shape. A collider whose shape could not be built
// has neither and appears in no list.
void PhysicsWorld::Impl::SortRoles() {
    Statics.clear();
    Riders.clear();
    Attached.clear();
    for (auto& c : Colliders) {
        if (c->InWorld)
            (c->Body ? Riders : Statics).push_back(c.get());
        else if (c->Body)
            Attached.push_back(c.get());
    }
}

}  // namespace Engine
