// Sphere casts, ray casts and overlaps.

#include "engine/core/Error.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/SphereSweep.h"

#include <fmt/format.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace Engine {

using namespace PhysicsDetail;

namespace {

/// Casts stop here: far beyond any table, near enough for float sweeps.
constexpr float MaxCastDistance = 1.0e5f;
/// Rays test for colliders they start inside with a sphere this small.
constexpr float RayProbeRadius = 1.0e-4f;

// Two-stage filter: MayAccept judges a whole object in the broad phase, Accepts judges one
// collider once its shape is known. Both must agree on triggers, or a collider could be dropped
// early that the second stage would have let through.
struct Filter {
    std::uint32_t Mask = 0;
    bool Triggers = true;

    // Takes null, so the result of ColliderOf can be passed straight in; null counts as rejected.
    bool Accepts(const ColliderState* c) const {
        if (!c) return false;
        if (c->Component->IsTrigger() && !Triggers) return false;
        int layer = c->Component->Owner().Layer();
        // Bit n of the mask stands for layer n: with mask 0b1000, layer 3 gives 1 and passes,
        // layer 2 gives 0. The layer is read from the owner at query time, so a changed layer
        // needs no rebuild.
        return (Mask >> layer) & 1u;
    }
    /// Cheap test on the whole object before its shapes are tested.
    bool MayAccept(const btBroadphaseProxy* proxy) const {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const auto* info = static_cast<const ObjectInfo*>(o->getUserPointer());
        // Objects without an ObjectInfo, such as the probe made in Probe, have no collider to
        // report.
        if (!info) return false;
        if (info->Trigger && !Triggers) return false;
        // A null Single means a body with several shapes or none. Its children may lie on
        // different layers, so the object passes here and each child is checked with Accepts
        // later.
        return info->Single == nullptr || Accepts(info->Single);
    }
};

// Finds the collider behind a Bullet object. A single-shape object answers directly and ignores
// the child index; a compound looks it up in Children, which RebuildBody fills in the same order
// as the compound's child shapes. An index outside that list gives null, which Accepts rejects.
ColliderState* ColliderOf(const btCollisionObject* o, int child) {
    const auto* info = static_cast<const ObjectInfo*>(o->getUserPointer());
    if (!info) return nullptr;
    if (info->Single) return info->Single;
    if (info->Body && child >= 0 && child < static_cast<int>(info->Body->Children.size()))
        return info->Body->Children[static_cast<std::size_t>(child)];
    return nullptr;
}

void Remember(std::vector<QueryHit>& hits, ColliderState* c, float fraction, Vec3 point, Vec3 normal, bool inside) {
    for (QueryHit& h : hits)
        if (h.State == c) {
            // An overlap is final: the sweep that runs after the probe must not replace it with a
            // later surface point of the same collider.
            if (h.Inside) return;
            if (inside || fraction < h.Fraction) h = {c, fraction, point, normal, inside};
            return;
        }
    hits.push_back({c, fraction, point, normal, inside});
}

/// Every collider touching a probe sphere, found with the narrow phase.
class OverlapCallback final : public btCollisionWorld::ContactResultCallback {
public:
    OverlapCallback(const Filter& filter, std::vector<QueryHit>& hits, Vec3 origin, Vec3 normal)
        : m_Filter(filter), m_Hits(hits), m_Origin(origin), m_Normal(normal) {}

    // Replaces Bullet's own group and mask test, so the query's filter alone decides which objects
    // reach the narrow phase.
    bool needsCollision(btBroadphaseProxy* proxy) const override { return m_Filter.MayAccept(proxy); }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // A positive distance means the surfaces are still apart; Bullet can report such near
        // contacts within its margins. Exactly touching (0) counts as overlap.
        if (cp.getDistance() > 0.0f) return 0;
        // The probe is object 0 or 1; the other is the collider.
        bool probeFirst = w0->getCollisionObject()->getUserPointer() == nullptr;
        const btCollisionObject* other = probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
        ColliderState* c = ColliderOf(other, probeFirst ? index1 : index0);
        // The contact point itself is not kept: an overlap reports the probe's centre and the
        // normal handed in by the caller, at fraction 0.
        if (m_Filter.Accepts(c)) Remember(m_Hits, c, 0.0f, m_Origin, m_Normal, true);
        return 0;
    }

private:
    const Filter& m_Filter;
    std::vector<QueryHit>& m_Hits;
    Vec3 m_Origin, m_Normal;
};

/// The hit normal in world space, turned to face against the query's direction.
Vec3 FacingNormal(const btTransform& placement, const btVector3& n, bool normalInWorldSpace, Vec3 direction) {
    // Bullet gives some normals in the shape's own space; those need only the rotation, not the
    // translation, of the placement.
    const Vec3 normal = FromBt(normalInWorldSpace ? n : placement.getBasis() * n).Normalized();
    return Vec3::Dot(normal, direction) > 0.0f ? -normal : normal;
}

/// A general sweep of one collider's shape: every point it meets (a mesh gives several).
class SweepCallback final : public btCollisionWorld::ConvexResultCallback {
public:
    SweepCallback(std::vector<QueryHit>& hits, ColliderState& c, const btTransform& placement, Vec3 direction)
        : m_Hits(hits), m_State(c), m_Placement(placement), m_Direction(direction) {}

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const Vec3 normal = FacingNormal(m_Placement, r.m_hitNormalLocal, normalInWorldSpace, m_Direction);
        // In convex sweeps Bullet fills m_hitPointLocal with a world-space point, despite its
        // name, so it is not transformed here.
        Remember(m_Hits, &m_State, r.m_hitFraction, FromBt(r.m_hitPointLocal), normal, false);
        // Returning the unchanged closest fraction (1 from the start) keeps Bullet from shortening
        // the sweep after the first hit, so a nearer point reported later still reaches Remember.
        return m_closestHitFraction;
    }

private:
    std::vector<QueryHit>& m_Hits;
    ColliderState& m_State;
    const btTransform& m_Placement;
    Vec3 m_Direction;
};

/// A general ray test of one collider's shape.
class RayCallback final : public btCollisionWorld::RayResultCallback {
public:
    RayCallback(std::vector<QueryHit>& hits, ColliderState& c, const btTransform& placement, Vec3 origin,
                Vec3 direction, float distance)
        : m_Hits(hits), m_State(c), m_Placement(placement), m_Origin(origin), m_Direction(direction), m_Distance(distance) {}

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const Vec3 normal = FacingNormal(m_Placement, r.m_hitNormalLocal, normalInWorldSpace, m_Direction);
        // Ray results carry no point, so it is worked out from the fraction: with a distance of 20
        // and a fraction of 0.25 it lies 5 units along the direction. This needs a unit direction,
        // which SphereCast supplies.
        Remember(m_Hits, &m_State, r.m_hitFraction, m_Origin + m_Direction * (r.m_hitFraction * m_Distance), normal, false);
        return m_closestHitFraction;
    }

private:
    std::vector<QueryHit>& m_Hits;
    ColliderState& m_State;
    const btTransform& m_Placement;
    Vec3 m_Origin, m_Direction;
    float m_Distance;
};

/// Every collider a cast meets, not only the nearest. Boxes and spheres are met exactly, as
/// their contacts meet a ball; other shapes through Bullet's sweeps.
class CastVisitor final : public ShapeVisitor {
public:
    CastVisitor(const Filter& filter, std::vector<QueryHit>& hits, Vec3 origin, Vec3 direction, float distance,
                float radius)
        : m_Filter(filter), m_Hits(hits), m_Origin(origin), m_Direction(direction), m_Distance(distance), m_Radius(radius) {}

    bool Accept(const btCollisionObject& o) override { return m_Filter.MayAccept(o.getBroadphaseHandle()); }

    void Visit(const btCollisionObject& o, ColliderState& c, const btCollisionShape& shape,
               const btTransform& placement) override {
        // Needed even after Accept, because a compound is let through as a whole and its children
        // are judged only here.
        if (!m_Filter.Accepts(&c)) return;
        if (std::optional<RoundedBox> box = RoundedShapeOf(shape, placement)) {
            // Sweep gives a length, while Bullet's callbacks give fractions; dividing puts both on
            // one scale for Remember and SortHits. The distance is above 0 because SphereCast
            // makes no visitor for a zero-length cast.
            if (auto hit = box->Sweep(m_Origin, m_Direction, m_Distance, m_Radius))
                Remember(m_Hits, &c, hit->Distance / m_Distance, hit->Point, hit->Normal, false);
            return;
        }
        // Bullet's single-object queries take a non-const pointer.
        auto* object = const_cast<btCollisionObject*>(&o);
        const btTransform from(btQuaternion::getIdentity(), ToBt(m_Origin));
        const btTransform to(btQuaternion::getIdentity(), ToBt(m_Origin + m_Direction * m_Distance));
        if (m_Radius > 0.0f) {
            // Shapes that are neither convex nor concave, such as an empty shape, have no surface
            // to sweep against here.
            if (!shape.isConvex() && !shape.isConcave()) return;
            btSphereShape sphere(m_Radius);
            SweepCallback cb(m_Hits, c, placement, m_Direction);
            btCollisionWorld::objectQuerySingle(&sphere, from, to, object, &shape, placement, cb, 0.0f);
        } else {
            RayCallback cb(m_Hits, c, placement, m_Origin, m_Direction, m_Distance);
            btCollisionWorld::rayTestSingle(from, to, object, &shape, placement, cb);
        }
    }

private:
    const Filter& m_Filter;
    std::vector<QueryHit>& m_Hits;
    Vec3 m_Origin, m_Direction;
    float m_Distance, m_Radius;
};

// UseGlobal takes the world's setting, Collide includes triggers, and any other value leaves them
// out.
Filter MakeFilter(std::uint32_t mask, QueryTriggers triggers, bool global) {
    Filter f;
    f.Mask = mask;
    f.Triggers = triggers == QueryTriggers::UseGlobal ? global : triggers == QueryTriggers::Collide;
    return f;
}

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Adds an overlap hit for each accepted collider the sphere touches. The probe is a temporary that
// is not added to the world, and its user pointer stays null, which is how OverlapCallback tells
// it from the collider.
void Probe(btCollisionWorld& world, const Filter& filter, std::vector<QueryHit>& hits, Vec3 at, float radius,
           Vec3 normal) {
    btSphereShape sphere(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(at)));
    OverlapCallback cb(filter, hits, at, normal);
    world.contactTest(&probe, cb);
}

/// Nearest first; equal distances (and all starting overlaps) by the order colliders joined.
void SortHits(std::vector<QueryHit>& hits) {
    std::sort(hits.begin(), hits.end(), [](const QueryHit& a, const QueryHit& b) {
        float da = a.Inside ? 0.0f : a.Fraction, db = b.Inside ? 0.0f : b.Fraction;
        if (da != db) return da < db;
        // A starting overlap goes before a swept hit at fraction 0. Since Remember keeps one entry
        // per collider, the Id then settles any remaining tie the same way on each run.
        if (a.Inside != b.Inside) return a.Inside;
        return a.State->Id < b.State->Id;
    });
}

}  // namespace

// Collects hits in two passes, a probe for starting overlaps and then a sweep along the path,
// sorts them and copies out as many as fit. Returns the number written; entries of results beyond
// that are left as they were.
int PhysicsWorld::SphereCast(Vec3 origin, float radius, Vec3 direction, std::span<RaycastHit> results,
                             float maxDistance, std::uint32_t layerMask, QueryTriggers triggers) {
    // Written as a negated comparison so that NaN, for which every comparison is false, is refused
    // as well.
    if (!(radius >= 0.0f) || !std::isfinite(radius))
        throw ArgumentOutOfRangeError("SphereCast: radius " + fmt::format("{}", radius) + " is not a finite value >= 0");
    Vec3 dir = direction.Normalized();
    // Unusable input gives no hits instead of an error; a NaN maxDistance also ends here. An
    // infinite one is allowed and is cut to MaxCastDistance below.
    if (results.empty() || !Finite(origin) || dir == Vec3{} || !(maxDistance >= 0.0f)) return 0;
    const float distance = std::min(maxDistance, MaxCastDistance);
    Impl& s = *m_Impl;
    s.SyncForQuery();
    Filter filter = MakeFilter(layerMask, triggers, m_QueriesHitTriggers);
    // The hit buffer belongs to the world and is reused by each query, which saves allocations but
    // means its contents last only until the next one.
    std::vector<QueryHit>& hits = s.Hits;
    hits.clear();
    // Must run before the sweep, so overlaps are already recorded when swept hits arrive. A ray
    // has radius 0 and borrows RayProbeRadius for this test only; the sweep keeps the true radius.
    Probe(*s.Simulation, filter, hits, origin, std::max(radius, RayProbeRadius), -dir);
    if (distance > 0.0f) {
        CastVisitor visitor(filter, hits, origin, dir, distance, radius);
        VisitShapesAlong(*s.Broadphase, ToBt(origin), ToBt(origin + dir * distance), radius, visitor);
    }
    SortHits(hits);
    // Cutting off after the sort means a short results span receives the nearest hits, not the
    // first found.
    const int n = static_cast<int>(std::min(hits.size(), results.size()));
    for (int i = 0; i < n; ++i) {
        const QueryHit& h = hits[static_cast<std::size_t>(i)];
        RaycastHit& out = results[static_cast<std::size_t>(i)];
        out.HitCollider = h.State->Component;
        out.Point = h.Point;
        out.Normal = h.Normal;
        // Fractions refer to the capped distance, not to maxDistance: 0.2 of a 50-unit cast is 10.
        out.Distance = h.Inside ? 0.0f : h.Fraction * distance;
    }
    return n;
}

// A sphere cast of radius 0 with room for one result, which after sorting is the nearest. On a
// miss hit is left untouched.
bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, std::uint32_t layerMask,
                           QueryTriggers triggers) {
    return SphereCast(origin, 0.0f, direction, std::span<RaycastHit>(&hit, 1), maxDistance, layerMask, triggers) == 1;
}

// Uses only the probe step of SphereCast. All hits are overlaps at fraction 0, so SortHits orders
// them by collider Id, and a span that is too short keeps the lowest Ids. Radius 0 is tested as a
// sphere of RayProbeRadius.
int PhysicsWorld::OverlapSphere(Vec3 center, float radius, std::span<Collider*> results, std::uint32_t layerMask,
                                QueryTriggers triggers) {
    if (!(radius >= 0.0f) || !std::isfinite(radius))
        throw ArgumentOutOfRangeError("OverlapSphere: radius " + fmt::format("{}", radius) +
                                      " is not a finite value >= 0");
    if (results.empty() || !Finite(center)) return 0;
    Impl& s = *m_Impl;
    s.SyncForQuery();
    Filter filter = MakeFilter(layerMask, triggers, m_QueriesHitTriggers);
    s.Hits.clear();
    Probe(*s.Simulation, filter, s.Hits, center, std::max(radius, RayProbeRadius), {});
    SortHits(s.Hits);
    const int n = static_cast<int>(std::min(s.Hits.size(), results.size()));
    for (int i = 0; i < n; ++i) results[static_cast<std::size_t>(i)] = s.Hits[static_cast<std::size_t>(i)].State->Component;
    return n;
}

}  // namespace Engine
