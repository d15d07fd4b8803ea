#pragma once

#include "engine/render/Tilemap.h"

#include <map>
#include <memory>

namespace Engine {

/// The tile map as a tile's callbacks see it (TileBase::RefreshTile): the map whose cell
/// the tile was put in, to read and change. Changes made through it call no callbacks, so
/// tiles that set their neighbours cannot set each other off without end.
class ITilemap {
public:
    explicit ITilemap(Tilemap& map) : m_Map(map) {}

    std::shared_ptr<TileBase> GetTile(Vec3Int cell) const { return m_Map.GetTile(cell); }
    bool HasTile(Vec3Int cell) const { return m_Map.HasTile(cell); }
    /// Null clears the cell.
    void SetTile(Vec3Int cell, std::shared_ptr<TileBase> tile) { m_Map.SetTile(cell, std::move(tile)); }
    BoundsInt CellBounds() const { return m_Map.CellBounds(); }
    /// Every cell with a tile, in the order z, y, x.
    const std::map<Vec3Int, std::shared_ptr<TileBase>>& Cells() const { return m_Map.Cells(); }
    /// The tile map component itself.
    Tilemap& Component() const { return m_Map; }

private:
    Tilemap& m_Map;
};

}  // namespace Engine
