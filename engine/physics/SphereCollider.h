#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

/// A sphere; its radius grows with the largest axis of the object's scale.
class SphereCollider final : public Collider {
public:
    ShapeKind Kind() const override { return ShapeKind::Sphere; }
    float Radius() const { return m_Radius; }
    /// Throws ArgumentOutOfRangeError for a negative or non-finite radius.
    void SetRadius(float radius);

    static void Describe(TypeBuilder<SphereCollider>& b);

private:
    float m_Radius = 0.5f;
};

}  // namespace Engine
