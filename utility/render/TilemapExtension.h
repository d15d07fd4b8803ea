#pragma once

#include "engine/render/ITilemap.h"
#include "engine/render/Tilemap.h"

#include <functional>
#include <memory>
#include <ranges>
#include <utility>
#include <vector>

namespace Orlo::Extension {

/// Decides whether two tiles count as the same.
using TileComparer = std::function<bool(const Engine::TileBase*, const Engine::TileBase*)>;

/// Tile map helpers, for the component and for the view a tile's callbacks are handed.
struct TilemapExtension {
    static void ClearTile(Engine::Tilemap& map, Engine::Vec3Int cell) { map.SetTile(cell, nullptr); }
    /// Every cell that holds a tile with its tile, in the cell bounds' order (x fastest, then
    /// y, then z), read lazily from the map.
    static auto GetUsedTiles(const Engine::Tilemap& map) { return std::views::all(map.Cells()); }
    /// The cells whose tile is a TTile, in the same order.
    template <typename TTile>
    static std::vector<std::pair<Engine::Vec3Int, std::shared_ptr<TTile>>> GetUsedTiles(const Engine::Tilemap& map) {
        std::vector<std::pair<Engine::Vec3Int, std::shared_ptr<TTile>>> out;
        for (const auto& [cell, tile] : map.Cells())
            if (auto t = std::dynamic_pointer_cast<TTile>(tile)) out.emplace_back(cell, std::move(t));
        return out;
    }
    /// The cell holds this very tile (null: the cell is empty).
    static bool IsTile(const Engine::Tilemap& map, Engine::Vec3Int cell, const Engine::TileBase* tile) {
        return map.GetTile(cell).get() == tile;
    }
    static bool IsTile(const Engine::Tilemap& map, Engine::Vec3Int cell, const Engine::TileBase* tile,
                       const TileComparer& comparer) {
        return comparer ? comparer(map.GetTile(cell).get(), tile) : IsTile(map, cell, tile);
    }

    static void ClearTile(Engine::ITilemap& map, Engine::Vec3Int cell) { map.SetTile(cell, nullptr); }
    static auto GetUsedTiles(const Engine::ITilemap& map) { return std::views::all(map.Cells()); }
    template <typename TTile>
    static std::vector<std::pair<Engine::Vec3Int, std::shared_ptr<TTile>>> GetUsedTiles(const Engine::ITilemap& map) {
        return GetUsedTiles<TTile>(map.Component());
    }
    static bool IsTile(const Engine::ITilemap& map, Engine::Vec3Int cell, const Engine::TileBase* tile) {
        return map.GetTile(cell).get() == tile;
    }
    static bool IsTile(const Engine::ITilemap& map, Engine::Vec3Int cell, const Engine::TileBase* tile,
                       const TileComparer& comparer) {
        return comparer ? comparer(map.GetTile(cell).get(), tile) : IsTile(map, cell, tile);
    }
};

}  // namespace Orlo::Extension
