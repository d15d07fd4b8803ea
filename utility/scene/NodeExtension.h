#pragma once

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Camera;
}

namespace Orlo::Extension {

/// Helpers over a scene object's placement and children. Setters return the transform.
struct NodeExtension {
    static Engine::Transform& SetPositionX(Engine::Transform& t, float v);
    static Engine::Transform& SetPositionY(Engine::Transform& t, float v);
    static Engine::Transform& SetPositionZ(Engine::Transform& t, float v);
    static Engine::Transform& SetLocalPositionX(Engine::Transform& t, float v);
    static Engine::Transform& SetLocalPositionY(Engine::Transform& t, float v);
    static Engine::Transform& SetLocalPositionZ(Engine::Transform& t, float v);
    static float GetPositionX(const Engine::Transform& t) { return t.Position().x; }
    static float GetPositionY(const Engine::Transform& t) { return t.Position().y; }
    static float GetPositionZ(const Engine::Transform& t) { return t.Position().z; }
    static float GetLocalPositionX(const Engine::Transform& t) { return t.LocalPosition().x; }
    static float GetLocalPositionY(const Engine::Transform& t) { return t.LocalPosition().y; }
    static float GetLocalPositionZ(const Engine::Transform& t) { return t.LocalPosition().z; }
    /// One raw component of the world (or local) rotation quaternion, the other three kept.
    /// The transform keeps its rotations unit length, so the quaternion set is normalised
    /// (all four components zero give the identity) and a component reads back as its share
    /// of that unit quaternion. A component that is not finite is refused with
    /// Engine::ArgumentOutOfRangeError before anything changes.
    static Engine::Transform& SetRotationX(Engine::Transform& t, float v);
    static Engine::Transform& SetRotationY(Engine::Transform& t, float v);
    static Engine::Transform& SetRotationZ(Engine::Transform& t, float v);
    static Engine::Transform& SetRotationW(Engine::Transform& t, float v);
    static Engine::Transform& SetLocalRotationX(Engine::Transform& t, float v);
    static Engine::Transform& SetLocalRotationY(Engine::Transform& t, float v);
    static Engine::Transform& SetLocalRotationZ(Engine::Transform& t, float v);
    static Engine::Transform& SetLocalRotationW(Engine::Transform& t, float v);
    static float GetRotationX(const Engine::Transform& t) { return t.Rotation().x; }
    static float GetRotationY(const Engine::Transform& t) { return t.Rotation().y; }
    static float GetRotationZ(const Engine::Transform& t) { return t.Rotation().z; }
    static float GetRotationW(const Engine::Transform& t) { return t.Rotation().w; }
    static float GetLocalRotationX(const Engine::Transform& t) { return t.LocalRotation().x; }
    static float GetLocalRotationY(const Engine::Transform& t) { return t.LocalRotation().y; }
    static float GetLocalRotationZ(const Engine::Transform& t) { return t.LocalRotation().z; }
    static float GetLocalRotationW(const Engine::Transform& t) { return t.LocalRotation().w; }
    /// One world Euler angle in degrees; the other two kept.
    static Engine::Transform& SetEulerAnglesX(Engine::Transform& t, float v);
    static Engine::Transform& SetEulerAnglesY(Engine::Transform& t, float v);
    static Engine::Transform& SetEulerAnglesZ(Engine::Transform& t, float v);
    static Engine::Transform& SetLocalEulerAnglesX(Engine::Transform& t, float v);
    static Engine::Transform& SetLocalEulerAnglesY(Engine::Transform& t, float v);
    static Engine::Transform& SetLocalEulerAnglesZ(Engine::Transform& t, float v);
    static Engine::Transform& SetLocalScaleX(Engine::Transform& t, float v);
    static Engine::Transform& SetLocalScaleY(Engine::Transform& t, float v);
    static Engine::Transform& SetLocalScaleZ(Engine::Transform& t, float v);
    static Engine::Transform& ResetPosition(Engine::Transform& t) { t.SetPosition({}); return t; }
    static Engine::Transform& ResetLocalPosition(Engine::Transform& t) { t.SetLocalPosition({}); return t; }
    static Engine::Transform& ResetRotation(Engine::Transform& t) { t.SetRotation(Engine::Quat::Identity()); return t; }
    static Engine::Transform& ResetLocalRotation(Engine::Transform& t) { t.SetLocalRotation(Engine::Quat::Identity()); return t; }
    static Engine::Transform& ResetLocalScale(Engine::Transform& t) { t.SetLocalScale(Engine::Vec3::One()); return t; }
    static Engine::Transform& SetLocalScale(Engine::Transform& t, float uniform) { return SetLocalScale(t, {uniform, uniform, uniform}); }
    static Engine::Transform& SetLocalScale(Engine::Transform& t, Engine::Vec3 s) {
        t.SetLocalScale(s);
        return t;
    }
    /// World position 0, world rotation identity, local scale 1.
    static Engine::Transform& Reset(Engine::Transform& t);
    /// Local position 0, local rotation identity, local scale 1.
    static Engine::Transform& ResetLocal(Engine::Transform& t);
    /// Moves under `parent` keeping the world placement, then ResetLocal.
    static Engine::Transform& SetParentAndResetLocal(Engine::Transform& t, Engine::Transform* parent);
    /// Position and rotation from `src` (world or local), and always its local scale.
    static Engine::Transform& CopyTrans(Engine::Transform& t, const Engine::Transform& src, bool worldSpace);

    /// Itself or the first descendant (depth first) whose name equals `name`.
    static Engine::Transform* FindInAllChild(Engine::Transform& t, std::string_view name, bool includeInactive = false);
    /// The same with names that contain `name`.
    static Engine::Transform* FindInAllChildFuzzy(Engine::Transform& t, std::string_view name,
                                                  bool includeInactive = false);
    /// Each direct child, last first (so the action may destroy or move it).
    static void ForeachChild(Engine::Transform& t, const std::function<void(Engine::Transform&)>& action);
    /// Shows `count` items on the children, the first child being the item template: children
    /// are activated and updated, copies of the first child made for what is missing, and the
    /// children beyond `count` deactivated. Nothing without children.
    static void UpdateChild(Engine::Transform& t, int count, const std::function<void(int, Engine::Transform&)>& updater);
    /// Destroys every direct child (at the end of the frame).
    static void DestroyAllChild(Engine::Transform& t);
    /// Sets the local scale so the accumulated scale is `scaleTo` (rotations ignored). An
    /// ancestor with a zero or non-finite scale on an axis cannot be counteracted there: that
    /// axis keeps `scaleTo`'s own value and the fault is logged, so no NaN or infinity is set.
    static Engine::Vec3 CounteractLocalScale(Engine::Transform& t, Engine::Vec3 scaleTo = Engine::Vec3::One());

    /// "/" + the names from the root down to this one, joined by "/".
    static std::string Path(const Engine::Transform& t);
    static Engine::Transform& Root(Engine::Transform& t) { return t.Root(); }
    /// The number of ancestors.
    static int Depth(const Engine::Transform& t);
    /// The main camera's screen point of the position; (0, 0) without a main camera.
    static Engine::Vec2 ScreenPos(const Engine::Transform& t);
    /// ScreenPos over the screen's size in pixels; (0, 0) for a screen of no size.
    static Engine::Vec2 ScreenPosRate(const Engine::Transform& t);
    /// In front of the camera and inside its viewport.
    static bool IsInView(const Engine::Transform& t, const Engine::Camera& camera);

    template <typename T>
    static T& GetOrAddComponent(Engine::Transform& t) {
        if (T* c = t.Owner().GetComponent<T>()) return *c;
        return t.Owner().AddComponent<T>();
    }
    template <typename T>
    static T* FindComponentInParents(const Engine::Transform& t) {
        return t.Owner().GetComponentInParent<T>();
    }
    /// The T of each direct child that has one, in order.
    template <typename T>
    static std::vector<T*> GetChilds(const Engine::Transform& t) {
        std::vector<T*> out;
        for (int i = 0; i < t.ChildCount(); ++i)
            if (T* c = t.GetChild(i).Owner().GetComponent<T>()) out.push_back(c);
        return out;
    }
};

}  // namespace Orlo::Extension
