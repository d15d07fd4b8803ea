#pragma once

#include "engine/core/Rect.h"

namespace Orlo::Extension {

/// Plain rectangle helpers; each returns a changed copy. Splits refuse a count or cell size
/// that is not a positive finite number (Engine::ArgumentOutOfRangeError), so no cell is
/// ever NaN or infinite.
struct RectExtension {
    static Engine::Rect SetWidth(Engine::Rect r, float w) { return {r.x, r.y, w, r.height}; }
    static Engine::Rect SetHeight(Engine::Rect r, float h) { return {r.x, r.y, r.width, h}; }
    static Engine::Rect SetSize(Engine::Rect r, float w, float h) { return {r.x, r.y, w, h}; }
    static Engine::Rect SetSize(Engine::Rect r, Engine::Vec2 s) { return {r.x, r.y, s.x, s.y}; }
    static Engine::Rect SetCenterX(Engine::Rect r, float cx) { return {cx - r.width * 0.5f, r.y, r.width, r.height}; }
    static Engine::Rect SetCenterY(Engine::Rect r, float cy) { return {r.x, cy - r.height * 0.5f, r.width, r.height}; }
    static Engine::Rect SetCenter(Engine::Rect r, float cx, float cy) { return SetCenterY(SetCenterX(r, cx), cy); }
    static Engine::Rect SetCenter(Engine::Rect r, Engine::Vec2 c) { return SetCenter(r, c.x, c.y); }
    static Engine::Rect SetX(Engine::Rect r, float x) { return {x, r.y, r.width, r.height}; }
    static Engine::Rect SetY(Engine::Rect r, float y) { return {r.x, y, r.width, r.height}; }
    static Engine::Rect SetPosition(Engine::Rect r, Engine::Vec2 p) { return {p.x, p.y, r.width, r.height}; }
    static Engine::Rect Expand(Engine::Rect r, float s) { return {r.x - s, r.y - s, r.width + 2 * s, r.height + 2 * s}; }
    static Engine::Rect Expand(Engine::Rect r, Engine::Rect e) {
        return {r.x - e.x, r.y - e.y, r.width + e.width, r.height + e.height};
    }
    static Engine::Rect Reduce(Engine::Rect r, float s) { return {r.x + s, r.y + s, r.width - 2 * s, r.height - 2 * s}; }
    static Engine::Rect Reduce(Engine::Rect r, Engine::Rect e) {
        return {r.x + e.x, r.y + e.y, r.width - e.width, r.height - e.height};
    }
    /// The index-th of `count` equal columns.
    static Engine::Rect SplitHorizontal(Engine::Rect r, int index, int count);
    /// The index-th of `count` equal rows.
    static Engine::Rect SplitVertical(Engine::Rect r, int index, int count);
    /// Cells of `width` × `height` filled row by row, as many columns as fit (at least one).
    static Engine::Rect SplitGrid(Engine::Rect r, float width, float height, int index);
    /// `columnCount` equal columns of rows `rowHeight` high, filled row by row.
    static Engine::Rect SplitTableGrid(Engine::Rect r, int columnCount, float rowHeight, int index);
};

}  // namespace Orlo::Extension
