/*
 * Converts polygons with holes into triangles by first cutting them into hole-free pieces. Pieces
 * merges its input and keeps each outer contour without holes; one with holes goes to Split, which
 * cuts it along a vertical line and calls Pieces on both sides. Execute then triangulates the
 * simple outlines, while Area measures the merged shape directly.
 */
#include "components/slab/SlabTriangulation.h"

#include "components/slab/Triangulate.h"

#include <algorithm>
#include <limits>

namespace {

using ClipperLib::cInt;
using ClipperLib::Path;
using ClipperLib::Paths;

void Pieces(const Paths& polygons, std::vector<Path>& simple, int depth);

/// Splits `region` at x into its left and right parts and goes on with each.
void Split(const Paths& region, cInt x, std::vector<Path>& simple, int depth) {
    ClipperLib::IntRect box;
    box.left = box.bottom = std::numeric_limits<cInt>::max();
    box.right = box.top = std::numeric_limits<cInt>::min();
    for (const Path& p : region)
        for (const auto& q : p) {
            box.left = std::min(box.left, q.X);
            box.right = std::max(box.right, q.X);
            box.bottom = std::min(box.bottom, q.Y);
            box.top = std::max(box.top, q.Y);
        }
    for (int side = 0; side < 2; ++side) {
        // The rectangles reach one unit past the box on their outer sides, so only the line at x
        // cuts. For a box from 0 to 10 and x = 4 they span -1 to 4 and 4 to 11.
        const cInt x0 = side == 0 ? box.left - 1 : x, x1 = side == 0 ? x : box.right + 1;
        const Path half{{x0, box.bottom - 1}, {x1, box.bottom - 1}, {x1, box.top + 1}, {x0, box.top + 1}};
        ClipperLib::Clipper c;
        c.AddPaths(region, ClipperLib::ptSubject, true);
        c.AddPath(half, ClipperLib::ptClip, true);
        Paths part;
        c.Execute(ClipperLib::ctIntersection, part, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
        Pieces(part, simple, depth + 1);
    }
}

void Pieces(const Paths& polygons, std::vector<Path>& simple, int depth) {
    ClipperLib::Clipper c;
    c.StrictlySimple(true);
    c.AddPaths(polygons, ClipperLib::ptSubject, true);
    ClipperLib::PolyTree tree;
    c.Execute(ClipperLib::ctUnion, tree, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    // GetNext walks the whole tree, so an island inside a hole comes up as an outer contour of its
    // own.
    for (ClipperLib::PolyNode* node = tree.GetFirst(); node; node = node->GetNext()) {
        if (node->IsHole()) continue;
        if (node->ChildCount() == 0) {
            simple.push_back(node->Contour);
            continue;
        }
        // A vertical line through the middle of the first hole opens it (and any other it crosses).
        const Path& hole = node->Childs[0]->Contour;
        // A hole from X = 2 to 6 is split at 4. It must be at least 2 wide for the integer
        // midpoint to fall strictly inside.
        const auto [lo, hi] = std::minmax_element(hole.begin(), hole.end(),
                                                  [](const auto& a, const auto& b) { return a.X < b.X; });
        Paths region{node->Contour};
        for (ClipperLib::PolyNode* h : node->Childs) region.push_back(h->Contour);
        // Each split opens at least one hole, so the depth is bounded by the holes; the cap
        // only guards against a degenerate hole no line can open.
        if (depth < 64 && hi->X - lo->X >= 2) Split(region, lo->X + (hi->X - lo->X) / 2, simple, depth);
    }
}

}  // namespace

std::vector<SlabTriangulation::Triangle> SlabTriangulation::Execute(const Paths& polygons) {
    std::vector<Path> simple;
    Pieces(polygons, simple, 0);
    std::vector<Triangle> out;
    for (const Path& p : simple) {
        const std::vector<int> idx = Triangulate::Execute(p);
        for (std::size_t i = 0; i + 2 < idx.size(); i += 3) out.push_back({p[idx[i]], p[idx[i + 1]], p[idx[i + 2]]});
    }
    return out;
}

double SlabTriangulation::Area(const Paths& polygons) {
    ClipperLib::Clipper c;
    c.AddPaths(polygons, ClipperLib::ptSubject, true);
    Paths merged;
    c.Execute(ClipperLib::ctUnion, merged, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    double area = 0;
    // Clipper winds holes the opposite way, so their areas are negative: a 10 x 10 square with a 4
    // x 4 hole gives 100 - 16 = 84. The union beforehand keeps overlaps from counting twice.
    for (const Path& p : merged) area += ClipperLib::Area(p);
    return area;
}
