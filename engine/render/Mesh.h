#pragma once

#include "engine/core/Object.h"
#include "engine/render/Bounds.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

enum class MeshShape { Custom, Box, Sphere, Cylinder, Quad };

/// Geometry of a mesh renderer. Primitives are described by shape and size (the front end
/// builds their vertices); custom meshes carry their own vertex arrays. An Object, so the
/// front end's copy of it is keyed by handle and freed once the mesh is gone.
class Mesh : public Object {
public:
    /// A cube of `size`, centred.
    static std::shared_ptr<Mesh> Box(Vec3 size = Vec3::One());
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f);
    /// Upright along y.
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.0f);
    /// In the x-y plane, facing -z.
    static std::shared_ptr<Mesh> Quad(Vec2 size = Vec2::One());

    MeshShape Shape() const { return m_Shape; }
    /// Box size, or the full extent of the other primitives.
    Vec3 Size() const { return m_Size; }
    const std::string& Name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }

    const std::vector<Vec3>& Vertices() const { return m_Vertices; }
    const std::vector<Vec3>& Normals() const { return m_Normals; }
    const std::vector<Vec2>& Uvs() const { return m_Uvs; }
    const std::vector<int>& Triangles() const { return m_Triangles; }
    /// Custom geometry; the mesh becomes Custom. Throws ArgumentError when a triangle
    /// index is out of range, the index count is not a multiple of 3, or normals or
    /// uvs are given but do not match the vertex count.
    void SetGeometry(std::vector<Vec3> vertices, std::vector<int> triangles, std::vector<Vec3> normals = {},
                     std::vector<Vec2> uvs = {});

    Bounds LocalBounds() const { return m_Bounds; }
    /// Moves on every change of the geometry, so the front end uploads it again.
    std::uint64_t Version() const { return m_Version; }

private:
    static std::shared_ptr<Mesh> Primitive(MeshShape shape, std::string name, Vec3 size);

    MeshShape m_Shape = MeshShape::Custom;
    std::string m_Name;
    Vec3 m_Size;
    std::vector<Vec3> m_Vertices;
    std::vector<Vec3> m_Normals;
    std::vector<Vec2> m_Uvs;
    std::vector<int> m_Triangles;
    Bounds m_Bounds;
    std::uint64_t m_Version = 1;
};

}  // namespace Engine
