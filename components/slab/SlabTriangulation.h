#pragma once

#include <polyclipping/clipper.hpp>

#include <array>
#include <vector>

/// Triangles that cover exactly the area a set of polygons fills (non-zero rule), holes
/// included: a piece with holes is split by a vertical line through a hole until no piece
/// has one, then each simple piece is ear-clipped. Fixed-point points, exact.
class SlabTriangulation {
public:
    using Triangle = std::array<ClipperLib::IntPoint, 3>;
    static std::vector<Triangle> Execute(const ClipperLib::Paths& polygons);
    /// The filled area (non-zero rule) in squared fixed-point units.
    static double Area(const ClipperLib::Paths& polygons);
};
