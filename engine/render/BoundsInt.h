#pragma once

#include "engine/render/Vec3Int.h"

namespace Engine {

/// A box of cells from `Min` with `Size` cells along each axis (an empty box has a zero size).
struct BoundsInt {
    Vec3Int Min;
    Vec3Int Size;
    constexpr Vec3Int Max() const { return {Min.x + Size.x, Min.y + Size.y, Min.z + Size.z}; }
    constexpr bool Contains(Vec3Int p) const {
        return p.x >= Min.x && p.x < Max().x && p.y >= Min.y && p.y < Max().y && p.z >= Min.z && p.z < Max().z;
    }
    constexpr long long CellCount() const {
        return static_cast<long long>(Size.x) * Size.y * Size.z;
    }
    constexpr bool operator==(const BoundsInt&) const = default;
};

}  // namespace Engine
