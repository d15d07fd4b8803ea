/*
 * Copies a live object or a template and gives the copy a known local placement. The short
 * overloads fill in defaults and end in one of four full ones, which chain Copy with Place or
 * PlaceEuler. The copy's own position, rotation and scale are always overwritten: a source at (5,
 * 0, 0) with scale 2 ends at zero with scale one unless the caller passes other values.
 */
#include "game/ui/UIHelper.h"

#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace UI {

namespace {

using Engine::Quat;
using Engine::SceneObject;
using Engine::Transform;
using Engine::Vec3;

// A live object wins over a template. The case with neither is reached only from the overloads
// without a parent, as the others return before calling this.
SceneObject* Copy(UIHelper::Source go, Transform* parent) {
    if (go.Object) return Engine::Instantiate(*go.Object, parent);
    if (!go.Template) Engine::Log::Error("Instantiate: there is no object to copy");
    return Engine::Instantiate(go.Template, parent);
}

// Passes a null copy through, so callers can chain it straight onto Copy. The copy already has its
// parent here, so the values are relative to that parent.
SceneObject* Place(SceneObject* o, Vec3 pos, Quat rotation, Vec3 scale) {
    if (!o) return nullptr;
    Transform& t = o->GetTransform();
    t.SetLocalPosition(pos);
    t.SetLocalRotation(rotation);
    t.SetLocalScale(scale);
    return o;
}

// Separate from Place so that the angles reach the transform as given, without a conversion to a
// quaternion here.
SceneObject* PlaceEuler(SceneObject* o, Vec3 pos, Vec3 euler, Vec3 scale) {
    if (!o) return nullptr;
    Transform& t = o->GetTransform();
    t.SetLocalPosition(pos);
    t.SetLocalEulerAngles(euler);
    t.SetLocalScale(scale);
    return o;
}

}  // namespace

// The type of the rotation argument picks the path: a Vec3 leads to PlaceEuler, a Quat or no
// rotation to Place.
SceneObject* UIHelper::InstantiateObject(Source go) { return InstantiateObject(go, Vec3{}, Quat::Identity(), Vec3::One()); }
SceneObject* UIHelper::InstantiateObject(Source go, Vec3 pos) { return InstantiateObject(go, pos, Quat::Identity(), Vec3::One()); }
SceneObject* UIHelper::InstantiateObject(Source go, Vec3 pos, Vec3 euler) { return InstantiateObject(go, pos, euler, Vec3::One()); }
SceneObject* UIHelper::InstantiateObject(Source go, Vec3 pos, Quat rotation) {
    return InstantiateObject(go, pos, rotation, Vec3::One());
}
SceneObject* UIHelper::InstantiateObject(Source go, Vec3 pos, Vec3 euler, Vec3 scale) {
    return PlaceEuler(Copy(go, nullptr), pos, euler, scale);
}
SceneObject* UIHelper::InstantiateObject(Source go, Vec3 pos, Quat rotation, Vec3 scale) {
    return Place(Copy(go, nullptr), pos, rotation, scale);
}

SceneObject* UIHelper::InstantiateObject(Source go, Transform* parent) {
    return InstantiateObject(go, parent, Vec3{}, Quat::Identity(), Vec3::One());
}
SceneObject* UIHelper::InstantiateObject(Source go, Transform* parent, Vec3 pos) {
    return InstantiateObject(go, parent, pos, Quat::Identity(), Vec3::One());
}
SceneObject* UIHelper::InstantiateObject(Source go, Transform* parent, Vec3 pos, Vec3 euler) {
    return InstantiateObject(go, parent, pos, euler, Vec3::One());
}
SceneObject* UIHelper::InstantiateObject(Source go, Transform* parent, Vec3 pos, Quat rotation) {
    return InstantiateObject(go, parent, pos, rotation, Vec3::One());
}
SceneObject* UIHelper::InstantiateObject(Source go, Transform* parent, Vec3 pos, Vec3 euler, Vec3 scale) {
    // This depends on the overload, not on the parent's value: a null Transform pointer with an
    // absent source also returns null without a log entry.
    if (!go) return nullptr;
    return PlaceEuler(Copy(go, parent), pos, euler, scale);
}
SceneObject* UIHelper::InstantiateObject(Source go, Transform* parent, Vec3 pos, Quat rotation, Vec3 scale) {
    if (!go) return nullptr;
    return Place(Copy(go, parent), pos, rotation, scale);
}

}  // namespace UI
