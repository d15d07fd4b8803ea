/*
 * Turns the filled cells of a tile map into one coloured quad each, gathered in a single Geometry.
 */
#include "engine/desktop/TilemapGeometry.h"

#include "engine/render/Tilemap.h"

namespace Engine {

Geometry TilemapGeometry::Build(const Tilemap& map) {
    Geometry g;
    g.Vertices.reserve(map.Cells().size() * 4);
    g.Indices.reserve(map.Cells().size() * 6);
    const Vec3 size = map.CellSize();
    const Color tint = map.GetColor();
    for (const auto& [cell, tile] : map.Cells()) {
        const Vec3 p = map.CellToLocal(cell);
        // The tile pointer is used unchecked, so stored cells must hold a tile.
        const Color c = tile->TileColor();
        const Color color{c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
        const auto base = static_cast<std::uint32_t>(g.Vertices.size());
        const Vec3 n{0, 0, -1};
        g.Vertices.push_back({p, n, {0, 0}, color});
        g.Vertices.push_back({{p.x + size.x, p.y, p.z}, n, {1, 0}, color});
        g.Vertices.push_back({{p.x + size.x, p.y + size.y, p.z}, n, {1, 1}, color});
        g.Vertices.push_back({{p.x, p.y + size.y, p.z}, n, {0, 1}, color});
        // Going lower left, upper right, lower right is counter-clockwise seen from -z, which
        // matches the normal.
        for (std::uint32_t i : {0u, 2u, 1u, 0u, 3u, 2u}) g.Indices.push_back(base + i);
    }
    return g;
}

}  // namespace Engine
