/*
 * Edits, searches and measures transforms. The single-axis setters share a few templates that read
 * the whole vector or quaternion, replace one member and write it all back, because the transform
 * is changed through whole values. Both name searches run through one recursive walk that differs
 * only in its match test, while path, depth and scale calculations climb the parent chain instead.
 * The screen helpers project the world position through a camera.
 */
#include "utility/scene/NodeExtension.h"

#include "engine/core/Error.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

#include <cmath>
#include <string>

namespace Orlo::Extension {

namespace {

// Applies the change to a copy of the world position and then stores the copy; editing the copy
// alone would leave the transform where it was.
template <typename Fn>
Engine::Transform& WithPosition(Engine::Transform& t, Fn&& change) {
    Engine::Vec3 p = t.Position();
    change(p);
    t.SetPosition(p);
    return t;
}

template <typename Fn>
Engine::Transform& WithLocalPosition(Engine::Transform& t, Fn&& change) {
    Engine::Vec3 p = t.LocalPosition();
    change(p);
    t.SetLocalPosition(p);
    return t;
}

// World selects the world or local accessors at compile time, and the member pointer selects the
// component. Each call starts from the stored, already normalised rotation, so two calls in a row
// don't set two raw values independently. Setting x = 1 on the identity (0, 0, 0, 1) writes (1, 0,
// 0, 1), which reads back as about (0.707, 0, 0, 0.707).
template <bool World>
Engine::Transform& WithRotation(Engine::Transform& t, float Engine::Quat::*component, float v) {
    if (!std::isfinite(v))
        throw Engine::ArgumentOutOfRangeError("NodeExtension: a rotation component must be finite, not " + std::to_string(v));
    Engine::Quat q = World ? t.Rotation() : t.LocalRotation();
    q.*component = v;
    if constexpr (World) t.SetRotation(q);
    else t.SetLocalRotation(q);
    return t;
}

// Tests t itself before its children. Without includeInactive, an object that is switched off
// hides its whole subtree from the search, even descendants that are active themselves. ActiveSelf
// looks at the object's own flag, so an inactive ancestor above the starting transform does not
// stop the search.
Engine::Transform* FindBy(Engine::Transform& t, bool includeInactive,
                          const std::function<bool(const std::string&)>& matches) {
    if (!includeInactive && !t.Owner().ActiveSelf()) return nullptr;
    if (matches(t.Owner().Name())) return &t;
    for (int i = 0; i < t.ChildCount(); ++i)
        if (Engine::Transform* found = FindBy(t.GetChild(i), includeInactive, matches)) return found;
    return nullptr;
}

}  // namespace

Engine::Transform& NodeExtension::SetPositionX(Engine::Transform& t, float v) { return WithPosition(t, [v](auto& p) { p.x = v; }); }
Engine::Transform& NodeExtension::SetPositionY(Engine::Transform& t, float v) { return WithPosition(t, [v](auto& p) { p.y = v; }); }
Engine::Transform& NodeExtension::SetPositionZ(Engine::Transform& t, float v) { return WithPosition(t, [v](auto& p) { p.z = v; }); }
Engine::Transform& NodeExtension::SetLocalPositionX(Engine::Transform& t, float v) {
    return WithLocalPosition(t, [v](auto& p) { p.x = v; });
}
Engine::Transform& NodeExtension::SetLocalPositionY(Engine::Transform& t, float v) {
    return WithLocalPosition(t, [v](auto& p) { p.y = v; });
}
Engine::Transform& NodeExtension::SetLocalPositionZ(Engine::Transform& t, float v) {
    return WithLocalPosition(t, [v](auto& p) { p.z = v; });
}

Engine::Transform& NodeExtension::SetRotationX(Engine::Transform& t, float v) { return WithRotation<true>(t, &Engine::Quat::x, v); }
Engine::Transform& NodeExtension::SetRotationY(Engine::Transform& t, float v) { return WithRotation<true>(t, &Engine::Quat::y, v); }
Engine::Transform& NodeExtension::SetRotationZ(Engine::Transform& t, float v) { return WithRotation<true>(t, &Engine::Quat::z, v); }
Engine::Transform& NodeExtension::SetRotationW(Engine::Transform& t, float v) { return WithRotation<true>(t, &Engine::Quat::w, v); }
Engine::Transform& NodeExtension::SetLocalRotationX(Engine::Transform& t, float v) { return WithRotation<false>(t, &Engine::Quat::x, v); }
Engine::Transform& NodeExtension::SetLocalRotationY(Engine::Transform& t, float v) { return WithRotation<false>(t, &Engine::Quat::y, v); }
Engine::Transform& NodeExtension::SetLocalRotationZ(Engine::Transform& t, float v) { return WithRotation<false>(t, &Engine::Quat::z, v); }
Engine::Transform& NodeExtension::SetLocalRotationW(Engine::Transform& t, float v) { return WithRotation<false>(t, &Engine::Quat::w, v); }

namespace {

// The get and set member pointers must name a matching pair, both world or both local, or the two
// untouched axes would be copied from one space into the other. Those axes are written back as the
// getter reports them.
template <typename Get, typename Set>
Engine::Transform& WithVector(Engine::Transform& t, Get get, Set set, float Engine::Vec3::*axis, float v) {
    Engine::Vec3 e = (t.*get)();
    e.*axis = v;
    (t.*set)(e);
    return t;
}

}  // namespace

Engine::Transform& NodeExtension::SetEulerAnglesX(Engine::Transform& t, float v) {
    return WithVector(t, &Engine::Transform::EulerAngles, &Engine::Transform::SetEulerAngles, &Engine::Vec3::x, v);
}
Engine::Transform& NodeExtension::SetEulerAnglesY(Engine::Transform& t, float v) {
    return WithVector(t, &Engine::Transform::EulerAngles, &Engine::Transform::SetEulerAngles, &Engine::Vec3::y, v);
}
Engine::Transform& NodeExtension::SetEulerAnglesZ(Engine::Transform& t, float v) {
    return WithVector(t, &Engine::Transform::EulerAngles, &Engine::Transform::SetEulerAngles, &Engine::Vec3::z, v);
}
Engine::Transform& NodeExtension::SetLocalEulerAnglesX(Engine::Transform& t, float v) {
    return WithVector(t, &Engine::Transform::LocalEulerAngles, &Engine::Transform::SetLocalEulerAngles, &Engine::Vec3::x, v);
}
Engine::Transform& NodeExtension::SetLocalEulerAnglesY(Engine::Transform& t, float v) {
    return WithVector(t, &Engine::Transform::LocalEulerAngles, &Engine::Transform::SetLocalEulerAngles, &Engine::Vec3::y, v);
}
Engine::Transform& NodeExtension::SetLocalEulerAnglesZ(Engine::Transform& t, float v) {
    return WithVector(t, &Engine::Transform::LocalEulerAngles, &Engine::Transform::SetLocalEulerAngles, &Engine::Vec3::z, v);
}
Engine::Transform& NodeExtension::SetLocalScaleX(Engine::Transform& t, float v) {
    return WithVector(t, &Engine::Transform::LocalScale, &Engine::Transform::SetLocalScale, &Engine::Vec3::x, v);
}
Engine::Transform& NodeExtension::SetLocalScaleY(Engine::Transform& t, float v) {
    return WithVector(t, &Engine::Transform::LocalScale, &Engine::Transform::SetLocalScale, &Engine::Vec3::y, v);
}
Engine::Transform& NodeExtension::SetLocalScaleZ(Engine::Transform& t, float v) {
    return WithVector(t, &Engine::Transform::LocalScale, &Engine::Transform::SetLocalScale, &Engine::Vec3::z, v);
}

// Position and rotation are reset in world space but scale in local space, so under a parent
// scaled by 2 the object still appears at twice its size.
Engine::Transform& NodeExtension::Reset(Engine::Transform& t) {
    t.SetPosition({});
    t.SetRotation(Engine::Quat::Identity());
    t.SetLocalScale(Engine::Vec3::One());
    return t;
}

Engine::Transform& NodeExtension::ResetLocal(Engine::Transform& t) {
    t.SetLocalPosition({});
    t.SetLocalRotation(Engine::Quat::Identity());
    t.SetLocalScale(Engine::Vec3::One());
    return t;
}

Engine::Transform& NodeExtension::SetParentAndResetLocal(Engine::Transform& t, Engine::Transform* parent) {
    // The world placement kept here does not last: ResetLocal overwrites position, rotation and
    // scale, leaving t exactly on its parent.
    t.SetParent(parent, true);
    return ResetLocal(t);
}

Engine::Transform& NodeExtension::CopyTrans(Engine::Transform& t, const Engine::Transform& src, bool worldSpace) {
    if (worldSpace) {
        t.SetPosition(src.Position());
        t.SetRotation(src.Rotation());
    } else {
        t.SetLocalPosition(src.LocalPosition());
        t.SetLocalRotation(src.LocalRotation());
    }
    // Scale is copied as a local value even in world mode. If the two parents are scaled
    // differently, the objects end up with different world sizes.
    t.SetLocalScale(src.LocalScale());
    return t;
}

Engine::Transform* NodeExtension::FindInAllChild(Engine::Transform& t, std::string_view name, bool includeInactive) {
    return FindBy(t, includeInactive, [name](const std::string& n) { return n == name; });
}

Engine::Transform* NodeExtension::FindInAllChildFuzzy(Engine::Transform& t, std::string_view name, bool includeInactive) {
    // An empty name is found at position 0 of any string, so it matches the first object the
    // search tests.
    return FindBy(t, includeInactive, [name](const std::string& n) { return n.find(name) != std::string::npos; });
}

void NodeExtension::ForeachChild(Engine::Transform& t, const std::function<void(Engine::Transform&)>& action) {
    if (!action) return;
    // The action may destroy t itself, so the loop goes through a Ref that is tested before each
    // step instead of using the plain reference.
    const Engine::Ref<Engine::Transform> self(&t);
    for (int i = t.ChildCount() - 1; i >= 0; --i) {
        // The child count is read again each time because the action may remove more children than
        // the one it was given; an index past the new end stops the loop.
        if (!self || i >= self->ChildCount()) break;
        action(self->GetChild(i));
    }
}

void NodeExtension::UpdateChild(Engine::Transform& t, int count, const std::function<void(int, Engine::Transform&)>& updater) {
    if (t.ChildCount() == 0) return;
    // Taken once, so the copies added below are not counted as existing children. With 3 children,
    // a count of 5 updates children 0 to 2 and adds copies 3 and 4, while a count of 1 updates
    // child 0 and deactivates 1 and 2.
    const int existing = t.ChildCount();
    for (int i = 0; i < count && i < existing; ++i) {
        Engine::Transform& child = t.GetChild(i);
        child.Owner().SetActive(true);
        if (updater) updater(i, child);
    }
    for (int i = existing; i < count; ++i) {
        // By now the first loop has activated child 0 and passed it to the updater, so a copy
        // starts from the state the updater left there. The updater has to set everything that
        // differs between items.
        Engine::SceneObject* copy = Engine::Instantiate(t.GetChild(0).Owner(), &t);
        copy->SetActive(true);
        if (updater) updater(i, copy->GetTransform());
    }
    // A negative count is raised to 0, which keeps the index valid and deactivates all the
    // existing children.
    for (int i = std::max(count, 0); i < existing; ++i) t.GetChild(i).Owner().SetActive(false);
}

void NodeExtension::DestroyAllChild(Engine::Transform& t) {
    // Going from last to first keeps the remaining indices valid whether or not a child leaves the
    // list at once.
    for (int i = t.ChildCount() - 1; i >= 0; --i) Engine::SceneObject::Destroy(&t.GetChild(i).Owner());
}

Engine::Vec3 NodeExtension::CounteractLocalScale(Engine::Transform& t, Engine::Vec3 scaleTo) {
    // Multiplies the local scales of the ancestors, leaving out t's own, which is about to be
    // replaced. With ancestors scaled 2 and 3 on x and a wanted scale of 1, the local x becomes 1
    // / 6, about 0.167.
    Engine::Vec3 parents = Engine::Vec3::One();
    for (Engine::Transform* p = t.Parent(); p; p = p->Parent()) {
        const Engine::Vec3 s = p->LocalScale();
        parents = {parents.x * s.x, parents.y * s.y, parents.z * s.z};
    }
    bool refused = false;
    auto divide = [&refused](float want, float by) {
        const float v = want / by;
        // The quotient is checked as well as the divisor, since dividing by a tiny scale can
        // overflow to infinity.
        if (by == 0 || !std::isfinite(v)) {
            refused = true;
            return want;
        }
        return v;
    };
    // The three axes share one flag, so several refused axes give a single warning, and the other
    // axes are still counteracted.
    const Engine::Vec3 local{divide(scaleTo.x, parents.x), divide(scaleTo.y, parents.y), divide(scaleTo.z, parents.z)};
    if (refused)
        Engine::Log::Warningf("NodeExtension::CounteractLocalScale: an ancestor of '{}' has a zero or non-finite "
                              "scale; that axis keeps the scale asked for",
                              t.Owner().Name());
    t.SetLocalScale(local);
    return local;
}

std::string NodeExtension::Path(const Engine::Transform& t) {
    std::string path = "/" + t.Owner().Name();
    // Builds the path from the leaf upwards by putting each ancestor in front: "/C", then "/B/C",
    // then "/A/B/C".
    for (const Engine::Transform* p = t.Parent(); p; p = p->Parent()) path = "/" + p->Owner().Name() + path;
    return path;
}

// A transform without a parent has depth 0.
int NodeExtension::Depth(const Engine::Transform& t) {
    int depth = 0;
    for (const Engine::Transform* p = t.Parent(); p; p = p->Parent()) ++depth;
    return depth;
}

Engine::Vec2 NodeExtension::ScreenPos(const Engine::Transform& t) {
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!camera) return {};
    const Engine::Vec3 p = camera->WorldToScreenPoint(t.Position());
    // The depth in p.z is dropped, so the result alone cannot tell whether the point lies behind
    // the camera; IsInView tests that.
    return {p.x, p.y};
}

Engine::Vec2 NodeExtension::ScreenPosRate(const Engine::Transform& t) {
    const float w = static_cast<float>(Engine::Screen::Width()), h = static_cast<float>(Engine::Screen::Height());
    // Checked before the division below. On a screen 1920 wide, a point at x = 960 gives 0.5;
    // points off the screen fall outside 0..1, as nothing is clamped.
    if (w <= 0 || h <= 0) return {};
    const Engine::Vec2 p = ScreenPos(t);
    return {p.x / w, p.y / h};
}

bool NodeExtension::IsInView(const Engine::Transform& t, const Engine::Camera& camera) {
    const Engine::Transform& eye = camera.GetTransform();
    // A point behind the camera can still project to coordinates within 0..1, so the side is
    // tested first. A point level with the camera gives a dot product of 0 and is rejected too.
    if (Engine::Vec3::Dot(eye.Forward(), t.Position() - eye.Position()) <= 0) return false;
    const Engine::Vec3 v = camera.WorldToViewportPoint(t.Position());
    // The viewport edges count as inside. Only the position is tested, not the object's extent,
    // the clip planes or anything standing in front of it.
    return v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1;
}

}  // namespace Orlo::Extension
