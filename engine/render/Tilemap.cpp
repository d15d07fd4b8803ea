/*
 * Stores tiles sparsely, keyed by cell, and converts between cells, local space and world space
 * using the cell size. Placing a tile runs its refresh callback, during which further placements
 * are stored without callbacks of their own. Bounds are computed from the stored cells at each
 * call, so they follow every edit.
 */
#include "engine/render/Tilemap.h"

#include "engine/render/ITilemap.h"

#include "engine/core/Error.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"

#include <algorithm>
#include <cmath>

namespace Engine {

std::shared_ptr<TileBase> Tilemap::GetTile(Vec3Int cell) const {
    auto it = m_Cells.find(cell);
    return it == m_Cells.end() ? nullptr : it->second;
}

void Tilemap::SetTile(Vec3Int cell, std::shared_ptr<TileBase> tile) {
    if (!tile) {
        m_Cells.erase(cell);
        return;
    }
    m_Cells[cell] = tile;
    // Reached when a tile's callback sets other cells; stopping here keeps two neighbours from
    // refreshing each other without end.
    if (m_Refreshing) return;
    // The local share keeps the tile alive should its callback clear its own cell.
    m_Refreshing = true;
    // Clears the flag on an exception too; otherwise one throwing callback would silence those of
    // later tiles.
    struct Done {
        bool& Flag;
        ~Done() { Flag = false; }
    } done{m_Refreshing};
    ITilemap view(*this);
    tile->RefreshTile(cell, view);
}

BoundsInt Tilemap::CellBounds() const {
    if (m_Cells.empty()) return {};
    Vec3Int mn = m_Cells.begin()->first, mx = mn;
    for (const auto& [c, tile] : m_Cells) {
        mn = {std::min(mn.x, c.x), std::min(mn.y, c.y), std::min(mn.z, c.z)};
        mx = {std::max(mx.x, c.x), std::max(mx.y, c.y), std::max(mx.z, c.z)};
    }
    // Both end cells count, hence the 1: cells 2 to 5 along x give a size of 4.
    return {mn, {mx.x - mn.x + 1, mx.y - mn.y + 1, mx.z - mn.z + 1}};
}

void Tilemap::SetCellSize(Vec3 size) {
    if (!(std::isfinite(size.x) && std::isfinite(size.y) && std::isfinite(size.z) && size.x > 0 && size.y > 0))
        throw ArgumentOutOfRangeError("Tilemap::SetCellSize: the cell size must be finite and positive in x and y");
    m_CellSize = size;
}

Vec3 Tilemap::CellToLocal(Vec3Int cell) const {
    return {cell.x * m_CellSize.x, cell.y * m_CellSize.y, cell.z * m_CellSize.z};
}

Vec3Int Tilemap::WorldToCell(Vec3 world) const {
    const Vec3 p = GetTransform().InverseTransformPoint(world);
    // Floor, not a bare cast, puts -0.5 at size 1 in cell -1 instead of 0. An axis of size 0, as z
    // is by default, maps to layer 0 without dividing.
    auto cell = [](float v, float size) { return size > 0 ? static_cast<int>(std::floor(v / size)) : 0; };
    return {cell(p.x, m_CellSize.x), cell(p.y, m_CellSize.y), cell(p.z, m_CellSize.z)};
}

Bounds Tilemap::LocalBounds() const {
    const BoundsInt cells = CellBounds();
    if (cells.CellCount() == 0) return {};
    Bounds b;
    b.SetMinMax(CellToLocal(cells.Min), CellToLocal(cells.Max()));
    return b;
}

void Tilemap::Describe(TypeBuilder<Tilemap>& b) {
    // The cells are made in code; the settings come from templates.
    b.Base<Renderer>().Field("cellSize", &Tilemap::m_CellSize).Field("color", &Tilemap::m_Color);
}

}  // namespace Engine
