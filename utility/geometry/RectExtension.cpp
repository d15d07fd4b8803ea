/*
 * Cuts a rectangle into equal columns, equal rows or grid cells and returns the cell at an index.
 * Counts and grid cell sizes are checked before they divide anything; the index is not checked
 * against the count.
 */
#include "utility/geometry/RectExtension.h"

#include "engine/core/Error.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Orlo::Extension {

namespace {

void RequireCount(int count, const char* what) {
    if (count <= 0) throw Engine::ArgumentOutOfRangeError(std::string(what) + ": count must be positive, is " + std::to_string(count));
}

void RequireSize(float size, const char* what) {
    // Written so that NaN, infinity, zero and negatives all fail.
    if (!(std::isfinite(size) && size > 0))
        throw Engine::ArgumentOutOfRangeError(std::string(what) + ": the cell size must be positive and finite");
}

}  // namespace

// With x 10, width 90 and three columns, index 1 gives x 40 and width 30. Index 3 gives x 100,
// just past the right edge.
Engine::Rect RectExtension::SplitHorizontal(Engine::Rect r, int index, int count) {
    RequireCount(count, "RectExtension::SplitHorizontal");
    const float w = r.width / static_cast<float>(count);
    return {r.x + w * static_cast<float>(index), r.y, w, r.height};
}

Engine::Rect RectExtension::SplitVertical(Engine::Rect r, int index, int count) {
    RequireCount(count, "RectExtension::SplitVertical");
    const float h = r.height / static_cast<float>(count);
    return {r.x, r.y + h * static_cast<float>(index), r.width, h};
}

Engine::Rect RectExtension::SplitGrid(Engine::Rect r, float width, float height, int index) {
    RequireSize(width, "RectExtension::SplitGrid");
    RequireSize(height, "RectExtension::SplitGrid");
    const float fit = r.width / width;
    // At least one column keeps the remainder and division below from dividing by zero, and the
    // cap keeps the cast within int. Width 100 with cells 30 wide gives 3 columns, so index 4
    // lands in column 1 of row 1.
    const int columns = std::isfinite(fit) && fit >= 1 ? static_cast<int>(std::min(fit, 1e9f)) : 1;
    return {r.x + static_cast<float>(index % columns) * width, r.y + static_cast<float>(index / columns) * height, width,
            height};
}

// Columns stretch to share the width, unlike SplitGrid's fixed cells. For width 90, three columns
// and row height 20, index 5 is offset by (60, 20).
Engine::Rect RectExtension::SplitTableGrid(Engine::Rect r, int columnCount, float rowHeight, int index) {
    RequireCount(columnCount, "RectExtension::SplitTableGrid");
    const float w = r.width / static_cast<float>(columnCount);
    return {r.x + w * static_cast<float>(index % columnCount), r.y + static_cast<float>(index / columnCount) * rowHeight, w,
            rowHeight};
}

}  // namespace Orlo::Extension
