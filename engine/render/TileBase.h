#pragma once

#include "engine/core/Color.h"
#include "engine/render/Vec3Int.h"

#include <string>

namespace Engine {

class ITilemap;

/// What a tile map cell holds. Kinds of tile derive from it; a map holds them shared.
class TileBase {
public:
    virtual ~TileBase() = default;
    /// The colour the cell is drawn in.
    virtual Color TileColor() const = 0;
    /// Called when the tile is put in `cell` of a map (not for changes made from inside
    /// this call): a tile that depends on its neighbours reads or sets them through `map`.
    virtual void RefreshTile(Vec3Int cell, ITilemap& map) {
        (void)cell;
        (void)map;
    }
    const std::string& Name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }

private:
    std::string m_Name;
};

}  // namespace Engine
