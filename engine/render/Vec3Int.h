#pragma once

namespace Engine {

/// A cell position of a grid.
struct Vec3Int {
    int x = 0, y = 0, z = 0;
    constexpr Vec3Int() = default;
    constexpr Vec3Int(int x_, int y_, int z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr bool operator==(const Vec3Int&) const = default;
    /// z, then y, then x: the order a box of cells is walked in (x fastest).
    constexpr bool operator<(const Vec3Int& o) const {
        if (z != o.z) return z < o.z;
        if (y != o.y) return y < o.y;
        return x < o.x;
    }
};

}  // namespace Engine
