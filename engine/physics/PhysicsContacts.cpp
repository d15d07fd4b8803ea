// Trigger and collision hooks, found by comparing this step's touching pairs with the last step's.

#include "engine/core/SceneObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/RigidBody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>

namespace Engine {

using namespace PhysicsDetail;

namespace {

const ObjectInfo* InfoOf(const btCollisionObject* o) { return static_cast<const ObjectInfo*>(o->getUserPointer()); }

ColliderState* ColliderAt(const ObjectInfo& info, int child) {
    if (info.Single) return info.Single;
    if (info.Body && child >= 0 && child < static_cast<int>(info.Body->Children.size()))
        return info.Body->Children[static_cast<std::size_t>(child)];
    return nullptr;
}

/// A solid pair touches when it overlaps or the solver pushed it apart; a trigger pair when
/// it overlaps. Points kept by the manifold's margin keep an existing pair alive.
bool Touches(const btManifoldPoint& p, bool trigger) {
    return p.getDistance() <= 0.0f || (!trigger && p.getAppliedImpulse() > 0.0f);
}

void AddPoint(PairCandidate& c, const btManifoldPoint& p, bool flip) {
    if (c.ContactCount >= Collision::MaxContacts) return;
    ContactPoint& out = c.Contacts[static_cast<std::size_t>(c.ContactCount++)];
    out.Point = (FromBt(p.getPositionWorldOnA()) + FromBt(p.getPositionWorldOnB())) * 0.5f;
    Vec3 n = FromBt(p.m_normalWorldOnB);  // from the manifold's second object towards its first
    out.Normal = flip ? -n : n;
    out.Separation = p.getDistance();
}

Vec3 VelocityOf(const ColliderState& s) { return s.Body ? s.Body->PreStepVelocity : Vec3{}; }

/// The leave owed to the sides of `p` that heard its enter.
void FillLeave(PairEvent& e, const TrackedPair& p) {
    e.What = PairEvent::Kind::Leave;
    e.Key = p.Key;
    e.A = p.A;
    e.B = p.B;
    e.ToA = p.AnnouncedA;
    e.ToB = p.AnnouncedB;
}

}  // namespace

void PhysicsWorld::Impl::GatherContacts() {
    Candidates.clear();
    const int count = Dispatcher->getNumManifolds();
    for (int i = 0; i < count; ++i) {
        btPersistentManifold* m = Dispatcher->getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0) continue;
        const ObjectInfo* i0 = InfoOf(m->getBody0());
        const ObjectInfo* i1 = InfoOf(m->getBody1());
        if (!i0 || !i1) continue;
        const bool trigger = i0->Trigger || i1->Trigger;
        for (int p = 0; p < points; ++p) {
            const btManifoldPoint& pt = m->getContactPoint(p);
            ColliderState* c0 = ColliderAt(*i0, pt.m_index0);
            ColliderState* c1 = ColliderAt(*i1, pt.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            const bool flip = c0->Id > c1->Id;
            const std::uint64_t key = PairKey(c0->Id, c1->Id);
            // Points of one manifold arrive together; single-shape objects give one pair.
            if (Candidates.empty() || Candidates.back().Key != key) {
                PairCandidate& c = Candidates.emplace_back();
                c.Key = key;
                c.A = flip ? c1 : c0;
                c.B = flip ? c0 : c1;
                c.Trigger = trigger;
            }
            PairCandidate& c = Candidates.back();
            c.Touching = c.Touching || Touches(pt, trigger);
            AddPoint(c, pt, flip);
        }
    }
    std::sort(Candidates.begin(), Candidates.end(),
              [](const PairCandidate& a, const PairCandidate& b) { return a.Key < b.Key; });
    // Compound bodies can give one pair from several manifolds.
    std::size_t out = 0;
    for (std::size_t i = 0; i < Candidates.size(); ++i) {
        if (out > 0 && Candidates[out - 1].Key == Candidates[i].Key) {
            PairCandidate& into = Candidates[out - 1];
            into.Touching = into.Touching || Candidates[i].Touching;
            for (int k = 0; k < Candidates[i].ContactCount && into.ContactCount < Collision::MaxContacts; ++k)
                into.Contacts[static_cast<std::size_t>(into.ContactCount++)] = Candidates[i].Contacts[static_cast<std::size_t>(k)];
        } else {
            if (out != i) Candidates[out] = Candidates[i];
            ++out;
        }
    }
    Candidates.resize(out);
}

void PhysicsWorld::Impl::CompareContacts() {
    NextPairs.clear();
    Events.clear();
    Starts.clear();
    auto leave = [&](const TrackedPair& p) {
        if (!p.Trigger || !(p.AnnouncedA || p.AnnouncedB)) return;
        FillLeave(Events.emplace_back(), p);
    };
    auto start = [&](const PairCandidate& c) {
        PairEvent& e = Starts.emplace_back();
        e.What = c.Trigger ? PairEvent::Kind::Enter : PairEvent::Kind::CollisionStart;
        e.Key = c.Key;
        e.A = c.A;
        e.B = c.B;
        e.ContactCount = c.ContactCount;
        e.Contacts = c.Contacts;
        e.VelocityA = VelocityOf(*c.A);
        e.VelocityB = VelocityOf(*c.B);
    };
    std::size_t i = 0, j = 0;
    while (i < Pairs.size() || j < Candidates.size()) {
        if (j == Candidates.size() || (i < Pairs.size() && Pairs[i].Key < Candidates[j].Key)) {
            leave(Pairs[i++]);
        } else if (i == Pairs.size() || Candidates[j].Key < Pairs[i].Key) {
            const PairCandidate& c = Candidates[j++];
            if (!c.Touching) continue;
            NextPairs.push_back({c.Key, c.A, c.B, c.Trigger, false, false});
            start(c);
        } else {
            TrackedPair p = Pairs[i++];
            const PairCandidate& c = Candidates[j++];
            if (p.Trigger != c.Trigger) {
                // A collider turned into a trigger or back: a new kind of contact.
                leave(p);
                if (!c.Touching) continue;
                NextPairs.push_back({c.Key, c.A, c.B, c.Trigger, false, false});
                start(c);
                continue;
            }
            NextPairs.push_back(p);
        }
    }
    Pairs.swap(NextPairs);
    // Leaves go first, so a hook never hears of a new contact before the end of an old one.
    Events.insert(Events.end(), Starts.begin(), Starts.end());
}

void PhysicsWorld::Impl::DispatchEvents() {
    for (std::size_t i = 0; i < Events.size(); ++i) {
        PairEvent& e = Events[i];
        if (e.Done || e.Aborted) continue;
        e.Done = true;
        Deliver(e);
    }
    Events.clear();
}

namespace {

/// Calls `hook` on the live behaviours of the collider's object and of its body's object.
template <typename Hook>
void Notify(const ColliderState& side, const PairEvent& e, Hook&& hook) {
    // Handles taken before any hook runs; objects carry few behaviours, so they fit inline
    // and a contact in play does not allocate.
    std::array<ObjectHandle, 16> inlined;
    std::vector<ObjectHandle> more;
    std::size_t count = 0;
    auto add = [&](const SceneObject& o) {
        for (const auto& c : o.Components())
            if (c->AsBehaviour()) {
                if (count < inlined.size()) inlined[count] = c->Handle();
                else more.push_back(c->Handle());
                ++count;
            }
    };
    SceneObject& own = side.Component->Owner();
    add(own);
    if (side.Body && &side.Body->Component->Owner() != &own) add(side.Body->Component->Owner());
    for (std::size_t i = 0; i < count; ++i) {
        if (e.Aborted) return;
        const ObjectHandle h = i < inlined.size() ? inlined[i] : more[i - inlined.size()];
        auto* b = dynamic_cast<Behaviour*>(Object::Resolve(h));
        if (b && b->IsActiveAndEnabled()) hook(*b);
    }
}

Collision MakeCollision(const ColliderState& self, const ColliderState& other, const PairEvent& e, bool selfIsA) {
    Collision c;
    c.Self = self.Component;
    c.Other = other.Component;
    c.OtherBody = other.Body ? other.Body->Component : nullptr;
    c.RelativeVelocity = selfIsA ? e.VelocityB - e.VelocityA : e.VelocityA - e.VelocityB;
    c.ContactCount = e.ContactCount;
    for (int i = 0; i < e.ContactCount; ++i) {
        ContactPoint p = e.Contacts[static_cast<std::size_t>(i)];
        if (!selfIsA) p.Normal = -p.Normal;
        c.Contacts[static_cast<std::size_t>(i)] = p;
    }
    return c;
}

}  // namespace

void PhysicsWorld::Impl::Deliver(PairEvent& e) {
    Collider& a = *e.A->Component;
    Collider& b = *e.B->Component;
    const bool leave = e.What == PairEvent::Kind::Leave;
    // Marks a side as told; false when the pair is gone (its leave went out already).
    auto announce = [&](bool sideA) {
        if (leave) return sideA ? e.ToA : e.ToB;
        auto it = std::lower_bound(Pairs.begin(), Pairs.end(), e.Key,
                                   [](const TrackedPair& p, std::uint64_t k) { return p.Key < k; });
        if (it == Pairs.end() || it->Key != e.Key) return false;
        (sideA ? it->AnnouncedA : it->AnnouncedB) = true;
        return true;
    };
    if (!leave && (!a.IsAlive() || !b.IsAlive())) return;
    Active.push_back(&e);
    switch (e.What) {
        case PairEvent::Kind::Enter:
            if (announce(true)) Notify(*e.A, e, [&](Behaviour& h) { BehaviourHooks::EnterTrigger(h, b); });
            if (!e.Aborted && announce(false))
                Notify(*e.B, e, [&](Behaviour& h) { BehaviourHooks::EnterTrigger(h, a); });
            break;
        case PairEvent::Kind::Leave:
            if (announce(true)) Notify(*e.A, e, [&](Behaviour& h) { BehaviourHooks::LeaveTrigger(h, b); });
            if (!e.Aborted && announce(false))
                Notify(*e.B, e, [&](Behaviour& h) { BehaviourHooks::LeaveTrigger(h, a); });
            break;
        case PairEvent::Kind::CollisionStart: {
            Collision forA = MakeCollision(*e.A, *e.B, e, true);
            if (announce(true)) Notify(*e.A, e, [&](Behaviour& h) { BehaviourHooks::CollisionStart(h, forA); });
            if (!e.Aborted && announce(false)) {
                Collision forB = MakeCollision(*e.B, *e.A, e, false);
                Notify(*e.B, e, [&](Behaviour& h) { BehaviourHooks::CollisionStart(h, forB); });
            }
            break;
        }
    }
    Active.erase(std::find(Active.begin(), Active.end(), &e));
}

void PhysicsWorld::Impl::AbortEventsOf(const ColliderState& c) {
    for (PairEvent* e : Active)
        if (e->A == &c || e->B == &c) e->Aborted = true;
    for (PairEvent& e : Events)
        if (e.A == &c || e.B == &c) e.Aborted = true;
}

void PhysicsWorld::Impl::DropPairsOf(ColliderState& c, bool notify) {
    for (PairEvent* e : Active)
        if (e->A == &c || e->B == &c) e->Aborted = true;
    for (PairEvent& e : Events) {
        if (c.Gone) break;
        if (e.Done || e.Aborted || (e.A != &c && e.B != &c)) continue;
        if (e.What == PairEvent::Kind::Leave && notify) {
            // Owed to the other side now, while this collider still exists.
            e.Done = true;
            Deliver(e);
        }
        e.Aborted = true;
    }
    std::vector<PairEvent> owed;
    auto it = std::remove_if(Pairs.begin(), Pairs.end(), [&](const TrackedPair& p) {
        if (p.A != &c && p.B != &c) return false;
        if (notify && p.Trigger && (p.AnnouncedA || p.AnnouncedB)) FillLeave(owed.emplace_back(), p);
        return true;
    });
    Pairs.erase(it, Pairs.end());
    if (c.Gone) return;
    // Deliver after the pairs are gone: a hook may disable more colliders, which marks the
    // owed events it can see in Active, or destroy this one, which marks them all.
    for (PairEvent& e : owed) Active.push_back(&e);
    for (PairEvent& e : owed)
        if (!e.Aborted) Deliver(e);
    for (PairEvent& e : owed) Active.erase(std::find(Active.begin(), Active.end(), &e));
}

}  // namespace Engine
