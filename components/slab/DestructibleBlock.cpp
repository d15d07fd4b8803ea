/*
 * Stores a block's remaining material and turns each of its outlines into a closed strip of wall
 * quads.
 */
#include "components/slab/DestructibleBlock.h"

#include "components/slab/VectorEx.h"

void DestructibleBlock::UpdateSubEdgeMesh(ClipperLib::Paths inPolygons, float depth) {
    Polygons = std::move(inPolygons);
    SubVertices.clear();
    SubTexCoords.clear();
    SubNormals.clear();
    SubTriangles.clear();
    for (const ClipperLib::Path& polygon : Polygons) {
        const int n = static_cast<int>(polygon.size());
        const int base = static_cast<int>(SubVertices.size());
        for (const ClipperLib::IntPoint& p : polygon) {
            const Engine::Vec2 v = VectorEx::ToVector2f(p);
            SubVertices.push_back({v.x, v.y, 0});
            SubVertices.push_back({v.x, v.y, depth});
            SubTexCoords.push_back({0, 0});
            SubTexCoords.push_back({0, 0.1f});
            SubNormals.push_back({0, 1, 0});
            SubNormals.push_back({0, 1, 0});
        }
        // Point k owns vertex base + 2k at z = 0 and the one after it at z = depth; the modulo
        // joins the last point to the first. A square from base 0 has 8 vertices and 8 triangles,
        // and for k = 3 the next pair is 0 and 1.
        for (int k = 0; k < n; ++k) {
            const int bottom = base + 2 * k, top = bottom + 1;
            const int nextBottom = base + 2 * ((k + 1) % n), nextTop = nextBottom + 1;
            SubTriangles.insert(SubTriangles.end(), {bottom, nextBottom, top, nextBottom, nextTop, top});
        }
    }
}
