#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

/// An axis-aligned box in the object's local space, scaled with the object.
class BoxCollider final : public Collider {
public:
    ShapeKind Kind() const override { return ShapeKind::Box; }
    /// Full edge lengths.
    Vec3 Size() const { return m_Size; }
    /// Throws ArgumentOutOfRangeError for a negative or non-finite edge.
    void SetSize(Vec3 size);

    static void Describe(TypeBuilder<BoxCollider>& b);

private:
    Vec3 m_Size = Vec3::One();
};

}  // namespace Engine
