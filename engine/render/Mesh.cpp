/*
 * Builds meshes in two forms: primitives that carry a shape, a size and bounds, and custom
 * geometry that carries vertex arrays as well. The factories turn their parameters into a full
 * extent and hand it to Primitive. SetGeometry checks all its input before it changes a member, so
 * a throw leaves the mesh as it was.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Error.h"

namespace Engine {

std::shared_ptr<Mesh> Mesh::Primitive(MeshShape shape, std::string name, Vec3 size) {
    auto m = std::make_shared<Mesh>();
    m->m_Shape = shape;
    m->m_Name = std::move(name);
    m->m_Size = size;
    m->m_Bounds = Bounds(Vec3::Zero(), size);
    return m;
}

std::shared_ptr<Mesh> Mesh::Box(Vec3 size) { return Primitive(MeshShape::Box, "Box", size); }
std::shared_ptr<Mesh> Mesh::Sphere(float radius) {
    // Size is a full extent, not a radius: 0.5 gives 1 on each axis.
    return Primitive(MeshShape::Sphere, "Sphere", Vec3::One() * (radius * 2.0f));
}
std::shared_ptr<Mesh> Mesh::Cylinder(float radius, float height) {
    return Primitive(MeshShape::Cylinder, "Cylinder", {radius * 2.0f, height, radius * 2.0f});
}
std::shared_ptr<Mesh> Mesh::Quad(Vec2 size) { return Primitive(MeshShape::Quad, "Quad", {size.x, size.y, 0.0f}); }

void Mesh::SetGeometry(std::vector<Vec3> vertices, std::vector<int> triangles, std::vector<Vec3> normals,
                       std::vector<Vec2> uvs) {
    if (triangles.size() % 3 != 0) throw ArgumentError("triangle index count must be a multiple of 3");
    for (int i : triangles)
        if (i < 0 || static_cast<std::size_t>(i) >= vertices.size())
            throw ArgumentError("triangle index " + std::to_string(i) + " is outside the " +
                                std::to_string(vertices.size()) + " vertices");
    if (!normals.empty() && normals.size() != vertices.size()) throw ArgumentError("one normal per vertex expected");
    if (!uvs.empty() && uvs.size() != vertices.size()) throw ArgumentError("one uv per vertex expected");
    m_Shape = MeshShape::Custom;
    m_Vertices = std::move(vertices);
    m_Triangles = std::move(triangles);
    m_Normals = std::move(normals);
    m_Uvs = std::move(uvs);
    m_Bounds = Bounds();
    if (!m_Vertices.empty()) {
        // Starts at the first vertex with zero size. Growing from a default box could pull the
        // origin into the bounds of a mesh that lies away from it.
        m_Bounds = Bounds(m_Vertices[0], {});
        for (Vec3 v : m_Vertices) m_Bounds.Encapsulate(v);
    }
    m_Size = m_Bounds.Size();
    ++m_Version;
}

}  // namespace Engine
