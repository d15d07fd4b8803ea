#pragma once

#include "engine/render/BoundsInt.h"
#include "engine/render/Renderer.h"
#include "engine/render/TileBase.h"

#include <map>
#include <memory>

namespace Engine {

/// A grid of tiles in the object's x-y plane: cell (x, y) covers
/// [x·CellSize.x, (x+1)·CellSize.x) × [y·CellSize.y, (y+1)·CellSize.y) of local space, and z
/// layers stack along local z. The front end draws each cell as a quad facing -z, tinted.
class Tilemap final : public Renderer {
public:
    std::shared_ptr<TileBase> GetTile(Vec3Int cell) const;
    bool HasTile(Vec3Int cell) const { return m_Cells.contains(cell); }
    /// Null clears the cell. A tile put in calls its RefreshTile with this map.
    void SetTile(Vec3Int cell, std::shared_ptr<TileBase> tile);
    void ClearAllTiles() { m_Cells.clear(); }
    int TileCount() const { return static_cast<int>(m_Cells.size()); }
    /// The smallest box of cells holding every tile; empty (at the origin) without tiles.
    BoundsInt CellBounds() const;
    /// Every cell with a tile, in the order z, y, x.
    const std::map<Vec3Int, std::shared_ptr<TileBase>>& Cells() const { return m_Cells; }

    Vec3 CellSize() const { return m_CellSize; }
    /// Throws ArgumentOutOfRangeError for a size that is not finite and positive in x and y.
    void SetCellSize(Vec3 size);
    /// The cell's lower-left corner in local space.
    Vec3 CellToLocal(Vec3Int cell) const;
    Vec3 CellToWorld(Vec3Int cell) const { return GetTransform().TransformPoint(CellToLocal(cell)); }
    /// The cell holding a world point.
    Vec3Int WorldToCell(Vec3 world) const;
    /// Multiplies every tile's colour.
    Color GetColor() const { return m_Color; }
    void SetColor(Color c) { m_Color = c; }

    /// The used cells' box in local space.
    Bounds LocalBounds() const override;
    static void Describe(TypeBuilder<Tilemap>& b);

private:
    std::map<Vec3Int, std::shared_ptr<TileBase>> m_Cells;
    Vec3 m_CellSize{1, 1, 0};
    Color m_Color = Color::White();
    bool m_Refreshing = false;  // a tile's RefreshTile runs
};

}  // namespace Engine
