/*
 * Computes world placement from local values and edits the object tree. World values are not
 * cached: each query walks up through the parents, and each world setter converts into the
 * parent's space and stores a local value. Changes go through Touch, which flags the whole
 * subtree. SetParent moves ownership between child lists and scene roots, then tells the runtime
 * about any change in active state. The sibling methods reorder whichever list owns the object.
 */
#include "engine/core/Transform.h"

#include "engine/core/Error.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

#include <algorithm>

namespace Engine {
namespace {

// Gives the list that owns `o`, writable, so that callers can reorder it. The object must have a
// parent or a scene; callers check this first.
std::vector<std::unique_ptr<SceneObject>>& Siblings(SceneObject& o) {
    if (o.Parent()) return const_cast<std::vector<std::unique_ptr<SceneObject>>&>(o.Parent()->Children());
    return const_cast<std::vector<std::unique_ptr<SceneObject>>&>(o.GetScene()->Roots());
}

}  // namespace

// Descendants are flagged too, because their world placement follows this one even though their
// local values stay the same. The cost grows with the size of the subtree.
void Transform::Touch() {
    HasChanged = true;
    for (const auto& child : Owner().Children()) child->GetTransform().Touch();
}

Transform* Transform::Parent() const {
    SceneObject* p = Owner().Parent();
    return p ? &p->GetTransform() : nullptr;
}

Transform& Transform::Root() {
    Transform* t = this;
    while (Transform* p = t->Parent()) t = p;
    return *t;
}

// The parent matrix is on the left, so a point is first placed by the local values and then by
// each ancestor in turn.
Mat4 Transform::LocalToWorld() const {
    Mat4 local = Mat4::TRS(m_LocalPosition, m_LocalRotation, m_LocalScale);
    Transform* p = Parent();
    return p ? p->LocalToWorld() * local : local;
}

Vec3 Transform::Position() const {
    Transform* p = Parent();
    return p ? p->TransformPoint(m_LocalPosition) : m_LocalPosition;
}

void Transform::SetPosition(Vec3 world) {
    Transform* p = Parent();
    SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

// Normalizing at each level keeps rounding errors from building up along a deep chain.
Quat Transform::Rotation() const {
    Transform* p = Parent();
    return p ? (p->Rotation() * m_LocalRotation).Normalized() : m_LocalRotation;
}

// Solves parent * local = world for the local rotation, so the inverse has to be on the left.
void Transform::SetRotation(Quat world) {
    Transform* p = Parent();
    SetLocalRotation(p ? p->Rotation().Inverse() * world : world);
}

// Multiplies scales axis by axis and ignores rotation, so under a rotated, unevenly scaled parent
// it only approximates the real world scale.
Vec3 Transform::LossyScale() const {
    Transform* p = Parent();
    return p ? Vec3::Scale(p->LossyScale(), m_LocalScale) : m_LocalScale;
}

void Transform::LookAt(Vec3 target, Vec3 up) {
    Vec3 dir = target - Position();
    // A target closer than about 1e-6 gives no usable direction, so the rotation is left as it is.
    if (dir.SqrLength() < 1e-12f) return;
    SetRotation(Quat::LookRotation(dir, up));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    SceneObject& me = Owner();
    SceneObject* newParent = parent ? &parent->Owner() : nullptr;
    if (newParent == me.Parent()) return;
    // The walk starts at the new parent itself, so parenting an object to itself is refused as
    // well. A cycle would make every upward walk endless.
    for (SceneObject* a = newParent; a; a = a->Parent())
        if (a == &me) throw ArgumentError("cannot parent '" + me.Name() + "' under its own descendant");

    // Once its OnDestroy hooks have begun, an object goes with its dying parent.
    if (me.IsPendingDestroy() && Runtime::DestroyHooksRan(me))
        throw InvalidOperationError("cannot move '" + me.Name() + "': it is being destroyed");

    // World values are read while the old parent is still linked; after the move they would be
    // computed from the new one.
    Vec3 worldPos = Position();
    Quat worldRot = Rotation();
    Vec3 worldScale = LossyScale();
    // Both states are taken before the move so that the end of the method can tell what the new
    // place changed.
    const bool was = me.ActiveInHierarchy();
    const bool wasGone = me.IsPendingDestroy();

    std::unique_ptr<SceneObject> owned;
    Scene* oldScene = me.GetScene();
    if (me.Parent()) {
        auto& list = me.m_Parent->m_Children;
        auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &me; });
        // Ownership moves to the local pointer before the erase; otherwise erasing the entry would
        // destroy this object.
        owned = std::move(*it);
        list.erase(it);
        me.m_Parent = nullptr;
    } else if (oldScene) {
        owned = oldScene->TakeRoot(&me);
    } else {
        throw InvalidOperationError("'" + me.Name() + "' is a detached root; its owner must hand it over");
    }

    if (newParent) {
        me.m_Parent = newParent;
        // The object becomes the last sibling under its new parent.
        newParent->m_Children.push_back(std::move(owned));
    } else {
        Scene* scene = oldScene;
        if (!scene && Runtime::Current()) scene = &Runtime::Current()->ActiveScene();
        scene->AddRoot(std::move(owned));
    }

    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vec3 ps = Parent() ? Parent()->LossyScale() : Vec3::One();
        // Undoes the parent's scale per axis: world 6 under parent scale 2 gives local 3. An axis
        // with parent scale 0 cannot be undone and takes the world value unchanged.
        auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : a; };
        SetLocalScale({safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)});
    }
    // Needed when the local values are kept, since no setter has run although the world placement
    // may have changed.
    Touch();
    // Into a dying parent it is gone and goes with it; out of one it lives on.
    Runtime::InheritDestroyMark(me);

    const bool now = me.ActiveInHierarchy();
    if (Runtime* rt = me.GetScene() ? me.GetScene()->GetRuntime() : nullptr) {
        // A rescued object gets back the OnEnable its parent's destroy may have taken.
        if (now && (!was || (wasGone && !me.IsPendingDestroy()))) rt->Activate(me);
        if (was && !now) rt->Deactivate(me);
    } else if (was && oldScene && oldScene->GetRuntime()) {
        // The object has left a running scene for a place without a runtime, so the old runtime
        // has to deactivate it.
        oldScene->GetRuntime()->Deactivate(me);
    }
}

int Transform::ChildCount() const { return static_cast<int>(Owner().Children().size()); }

Transform& Transform::GetChild(int index) const {
    const auto& children = Owner().Children();
    if (index < 0 || index >= static_cast<int>(children.size()))
        throw IndexOutOfRangeError("child " + std::to_string(index) + " of '" + Name() + "' (it has " +
                                   std::to_string(children.size()) + ")");
    return children[static_cast<std::size_t>(index)]->GetTransform();
}

// Takes one name per step and goes into the first direct child that has it, without trying later
// siblings of the same name. An empty path gives this transform, and so "Walls/" finds the same
// object as "Walls".
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const auto& child : current->Owner().Children())
            if (child->Name() == name) {
                next = &child->GetTransform();
                break;
            }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->Parent())
        if (t == &ancestor) return true;
    return false;
}

// A detached root has no sibling list and reports 0.
int Transform::GetSiblingIndex() const {
    SceneObject& me = Owner();
    if (!me.Parent() && !me.GetScene()) return 0;
    auto& list = Siblings(me);
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == &me) return static_cast<int>(i);
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    SceneObject& me = Owner();
    if (!me.Parent() && !me.GetScene()) return;
    auto& list = Siblings(me);
    int from = GetSiblingIndex();
    // Out-of-range indices go to the nearest end: in a list of four, -1 becomes 0 and 99 becomes
    // 3. The list holds at least this object, so the upper bound is never below 0.
    int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from == to) return;
    auto owned = std::move(list[static_cast<std::size_t>(from)]);
    list.erase(list.begin() + from);
    // `to` is the final index, counted after the removal: moving A from 0 to 2 in A B C D leaves B
    // C D, then gives B C A D.
    list.insert(list.begin() + to, std::move(owned));
}

void Transform::SetAsLastSibling() {
    SceneObject& me = Owner();
    if (!me.Parent() && !me.GetScene()) return;
    SetSiblingIndex(static_cast<int>(Siblings(me).size()) - 1);
}

}  // namespace Engine
