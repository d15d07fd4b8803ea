#pragma once

#include "engine/core/Component.h"
#include "engine/core/Mat4.h"

#include <string_view>

namespace Engine {

/// Placement of a scene object and its place in the hierarchy. Every object has exactly one.
class Transform final : public Component {
public:
    Vec3 LocalPosition() const { return m_LocalPosition; }
    void SetLocalPosition(Vec3 p) { m_LocalPosition = p; Touch(); }
    Quat LocalRotation() const { return m_LocalRotation; }
    void SetLocalRotation(Quat r) { m_LocalRotation = r.Normalized(); Touch(); }
    Vec3 LocalEulerAngles() const { return m_LocalRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vec3 e) { SetLocalRotation(Quat::Euler(e)); }
    Vec3 LocalScale() const { return m_LocalScale; }
    void SetLocalScale(Vec3 s) { m_LocalScale = s; Touch(); }

    Vec3 Position() const;
    void SetPosition(Vec3 world);
    Quat Rotation() const;
    void SetRotation(Quat world);
    Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vec3 e) { SetRotation(Quat::Euler(e)); }
    Vec3 LossyScale() const;

    Vec3 Right() const { return Rotation() * Vec3::Right(); }
    Vec3 Up() const { return Rotation() * Vec3::Up(); }
    Vec3 Forward() const { return Rotation() * Vec3::Forward(); }

    Mat4 LocalToWorld() const;
    Mat4 WorldToLocal() const { return LocalToWorld().Inverse(); }
    Vec3 TransformPoint(Vec3 p) const { return LocalToWorld().MultiplyPoint(p); }
    Vec3 InverseTransformPoint(Vec3 p) const { return WorldToLocal().MultiplyPoint(p); }
    Vec3 TransformDirection(Vec3 d) const { return Rotation() * d; }

    void Translate(Vec3 worldOffset) { SetPosition(Position() + worldOffset); }
    void Rotate(Vec3 eulerDegrees) { SetLocalRotation(m_LocalRotation * Quat::Euler(eulerDegrees)); }
    void LookAt(Vec3 worldTarget, Vec3 up = Vec3::Up());

    Transform* Parent() const;
    Transform& Root();
    /// Moves under `parent` (null: a root of the scene). With `worldPositionStays` the
    /// world placement is kept; otherwise the local values are.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const;
    /// Throws IndexOutOfRangeError for a bad index.
    Transform& GetChild(int index) const;
    /// A descendant by a path of names such as "Walls/Left"; null when there is none.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    /// Raised by every change of placement; cleared by whoever consumes it (physics).
    bool HasChanged = false;

private:
    void Touch();

    Vec3 m_LocalPosition;
    Quat m_LocalRotation;
    Vec3 m_LocalScale = Vec3::One();
};

}  // namespace Engine
