#pragma once

#include "engine/desktop/PrimitiveGeometry.h"

namespace Engine {

class Tilemap;

/// The quads a tile map is drawn with: one per cell with a tile, in the map's local space,
/// facing -z, tinted by the tile's colour times the map's.
class TilemapGeometry {
public:
    static Geometry Build(const Tilemap& map);
};

}  // namespace Engine
