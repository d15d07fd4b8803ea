/*
 * Generates the vertex and index lists of the built-in shapes. Build picks a generator from the
 * mesh shape; flat faces go through AddQuad, while the sphere and cylinder derive their vertices
 * from angles. Each generator fills a fresh Geometry and returns it, so calls share no state.
 */
#include "engine/desktop/PrimitiveGeometry.h"

#include "engine/core/Mathf.h"
#include "engine/render/Mesh.h"

namespace Engine {
namespace {

// The corners must go round the face in order, since the triangles a-b-c and a-c-d share the
// diagonal a-c. Indices are offset by the vertex count on entry, so a second quad uses 4, 5, 6, 4,
// 6, 7.
void AddQuad(Geometry& g, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n) {
    auto base = static_cast<std::uint32_t>(g.Vertices.size());
    g.Vertices.push_back({a, n, {0, 0}});
    g.Vertices.push_back({b, n, {1, 0}});
    g.Vertices.push_back({c, n, {1, 1}});
    g.Vertices.push_back({d, n, {0, 1}});
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) g.Indices.push_back(base + i);
}

}  // namespace

Geometry PrimitiveGeometry::Build(MeshShape shape) {
    switch (shape) {
        case MeshShape::Box: return Cube();
        case MeshShape::Sphere: return Sphere();
        case MeshShape::Cylinder: return Cylinder();
        case MeshShape::Quad: return Quad();
        // A custom mesh has no generator here, so the caller gets empty lists.
        case MeshShape::Custom: break;
    }
    return {};
}

// Faces don't share corners because each needs its own normal: 6 quads give 24 vertices and 36
// indices.
Geometry PrimitiveGeometry::Cube() {
    Geometry g;
    const float h = 0.5f;
    // Counter-clockwise seen from outside.
    AddQuad(g, {h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}, {1, 0, 0});
    AddQuad(g, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}, {-1, 0, 0});
    AddQuad(g, {-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}, {0, 1, 0});
    AddQuad(g, {-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {0, -1, 0});
    AddQuad(g, {h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h}, {0, 0, 1});
    AddQuad(g, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}, {0, 0, -1});
    return g;
}

// Both counts must be at least 1, as they are divisors. Rows run from the top pole to the bottom
// one, and the last column repeats the first position with u = 1 so the texture closes: the
// defaults give 17 * 25 = 425 vertices.
Geometry PrimitiveGeometry::Sphere(int rings, int segments) {
    Geometry g;
    for (int r = 0; r <= rings; ++r) {
        float v = static_cast<float>(r) / static_cast<float>(rings);
        float phi = v * Mathf::Pi;
        for (int s = 0; s <= segments; ++s) {
            float u = static_cast<float>(s) / static_cast<float>(segments);
            float theta = u * 2.0f * Mathf::Pi;
            Vec3 n{std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta)};
            g.Vertices.push_back({n * 0.5f, n, {u, v}});
        }
    }
    auto stride = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t r = 0; r < static_cast<std::uint32_t>(rings); ++r)
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            // b lies one row below a: with 24 segments the stride is 25, so r = 1, s = 2 gives a =
            // 27 and b = 52.
            std::uint32_t a = r * stride + s, b = a + stride;
            for (std::uint32_t i : {a, a + 1, b, a + 1, b + 1, b}) g.Indices.push_back(i);
        }
    return g;
}

Geometry PrimitiveGeometry::Cylinder(int segments) {
    Geometry g;
    const float h = 0.5f, r = 0.5f;
    for (int s = 0; s <= segments; ++s) {
        float u = static_cast<float>(s) / static_cast<float>(segments);
        float theta = u * 2.0f * Mathf::Pi;
        Vec3 n{std::cos(theta), 0, std::sin(theta)};
        g.Vertices.push_back({{n.x * r, -h, n.z * r}, n, {u, 0}});
        g.Vertices.push_back({{n.x * r, h, n.z * r}, n, {u, 1}});
    }
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
        // Side vertices come in bottom/top pairs, so column s starts at 2 * s and the next column
        // is a + 2 and a + 3.
        std::uint32_t a = s * 2;
        for (std::uint32_t i : {a, a + 1, a + 2, a + 1, a + 3, a + 2}) g.Indices.push_back(i);
    }
    for (float y : {h, -h}) {
        Vec3 n{0, y > 0 ? 1.0f : -1.0f, 0};
        // The caps get rim vertices of their own, since their normals point along y and not
        // outwards like those of the side.
        auto centre = static_cast<std::uint32_t>(g.Vertices.size());
        g.Vertices.push_back({{0, y, 0}, n, {0.5f, 0.5f}});
        for (int s = 0; s <= segments; ++s) {
            float theta = static_cast<float>(s) / static_cast<float>(segments) * 2.0f * Mathf::Pi;
            g.Vertices.push_back({{std::cos(theta) * r, y, std::sin(theta) * r}, n, {0.5f + std::cos(theta) * 0.5f, 0.5f + std::sin(theta) * 0.5f}});
        }
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            std::uint32_t a = centre + 1 + s;
            // Seen from below the rim runs the other way round, so the bottom cap swaps two
            // indices to keep facing outwards.
            if (y > 0) {
                for (std::uint32_t i : {centre, a + 1, a}) g.Indices.push_back(i);
            } else {
                for (std::uint32_t i : {centre, a, a + 1}) g.Indices.push_back(i);
            }
        }
    }
    return g;
}

Geometry PrimitiveGeometry::Quad() {
    Geometry g;
    AddQuad(g, {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {0, 0, -1});
    return g;
}

}  // namespace Engine
