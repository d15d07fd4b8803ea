#pragma once

#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"

#include <polyclipping/clipper.hpp>

#include <vector>

/// One square of a slab: the material still in it (slab-local fixed point) and its piece of
/// the edge mesh, the walls around that material.
struct DestructibleBlock {
    ClipperLib::Paths Polygons;
    std::vector<Engine::Vec3> SubVertices;
    std::vector<Engine::Vec2> SubTexCoords;
    std::vector<Engine::Vec3> SubNormals;
    std::vector<int> SubTriangles;

    /// The block's material becomes `inPolygons`; its walls (`depth` high along +z) are built anew.
    void UpdateSubEdgeMesh(ClipperLib::Paths inPolygons, float depth);
};
