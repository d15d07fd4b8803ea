/*
 * Stores a triangle mesh and judges whether it can be used. CheckMesh returns the first problem as
 * text, or an empty string when it finds none. SetMesh turns that text into an exception, while
 * Problem returns it for the mesh now held; a new collider, for example, reports 0 vertices.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/Error.h"
#include "engine/core/TypeBuilder.h"

#include <cmath>
#include <string>

namespace Engine {
namespace {

std::string CheckMesh(const std::vector<Vec3>& vertices, const std::vector<int>& triangles) {
    if (vertices.size() < 3) return "it has " + std::to_string(vertices.size()) + " vertices (at least 3 are needed)";
    for (std::size_t i = 0; i < vertices.size(); ++i)
        for (int k = 0; k < 3; ++k)
            if (!std::isfinite(vertices[i][k])) return "vertex " + std::to_string(i) + " is not finite";
    // Three indices make a triangle, so 7 would leave one over. An empty list passes, as 0 is a
    // multiple of 3.
    if (triangles.size() % 3 != 0)
        return "its " + std::to_string(triangles.size()) + " triangle indices are not a multiple of 3";
    // With 4 vertices the valid indices are 0 to 3; a 4 or a -1 is reported with its position in
    // the list.
    for (std::size_t i = 0; i < triangles.size(); ++i)
        if (triangles[i] < 0 || static_cast<std::size_t>(triangles[i]) >= vertices.size())
            return "triangle index " + std::to_string(i) + " (" + std::to_string(triangles[i]) +
                   ") is outside the " + std::to_string(vertices.size()) + " vertices";
    return {};
}

}  // namespace

void MeshCollider::Describe(TypeBuilder<MeshCollider>& b) {
    b.Base<Collider>()
        .Field("vertices", &MeshCollider::m_Vertices)
        .Field("triangles", &MeshCollider::m_Triangles)
        .Field("convex", &MeshCollider::m_Convex);
}

void MeshCollider::SetMesh(std::vector<Vec3> vertices, std::vector<int> triangles) {
    // Both lists are checked together before either member is replaced, so stored triangles cannot
    // be paired with vertices from another call.
    if (std::string problem = CheckMesh(vertices, triangles); !problem.empty())
        throw ArgumentError("mesh of '" + Name() + "': " + problem);
    m_Vertices = std::move(vertices);
    m_Triangles = std::move(triangles);
    // Unlike SetConvex, this does not compare with the old mesh: setting the same one again also
    // marks the collider as changed.
    ShapeChanged();
}

void MeshCollider::SetConvex(bool convex) {
    if (convex == m_Convex) return;
    m_Convex = convex;
    ShapeChanged();
}

std::string MeshCollider::Problem() const { return CheckMesh(m_Vertices, m_Triangles); }

}  // namespace Engine
