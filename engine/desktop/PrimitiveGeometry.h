#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"

#include <cstdint>
#include <vector>

namespace Engine {

enum class MeshShape;

/// Interleaved triangle geometry for the GPU: position, normal, uv.
struct Geometry {
    struct Vertex {
        Vec3 Position;
        Vec3 Normal;
        Vec2 Uv;
        Color Tint = Color::White();
    };
    std::vector<Vertex> Vertices;
    std::vector<std::uint32_t> Indices;
};

/// Unit-sized primitives, scaled by the mesh's size when drawn: a cube of side 1, a sphere of
/// diameter 1, a cylinder of diameter 1 and height 1 along y, a quad of side 1 facing -z.
class PrimitiveGeometry {
public:
    static Geometry Build(MeshShape shape);
    static Geometry Cube();
    static Geometry Sphere(int rings = 16, int segments = 24);
    static Geometry Cylinder(int segments = 24);
    static Geometry Quad();
};

}  // namespace Engine
