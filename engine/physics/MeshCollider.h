#pragma once

#include "engine/physics/Collider.h"

#include <vector>

namespace Engine {

/// A triangle mesh. Static and kinematic colliders use the triangles as they are; on a
/// moving (dynamic) body, or with `convex`, the mesh counts as its convex hull.
class MeshCollider final : public Collider {
public:
    ShapeKind Kind() const override { return ShapeKind::Mesh; }
    const std::vector<Vec3>& Vertices() const { return m_Vertices; }
    /// Three vertex indices per triangle.
    const std::vector<int>& Triangles() const { return m_Triangles; }
    /// Throws ArgumentError when the index count is not a multiple of 3 or an index is
    /// outside the vertices; the previous mesh stays.
    void SetMesh(std::vector<Vec3> vertices, std::vector<int> triangles);
    bool Convex() const { return m_Convex; }
    void SetConvex(bool convex);

    /// Empty when the mesh can be used; otherwise why not (bad index, too few vertices).
    std::string Problem() const;

    static void Describe(TypeBuilder<MeshCollider>& b);

private:
    std::vector<Vec3> m_Vertices;
    std::vector<int> m_Triangles;
    bool m_Convex = false;
};

}  // namespace Engine
