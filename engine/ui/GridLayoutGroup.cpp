/*
 * Places child rectangles in a grid of equal cells. SetLayout first settles how many cells fit on
 * a line, then how many lines the children need, then where the used block starts inside the
 * padding. Only after that does it turn each child's index into a column and row and hand the
 * position to Place.
 */
#include "engine/ui/GridLayoutGroup.h"

#include "engine/core/TypeBuilder.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void GridLayoutGroup::Describe(TypeBuilder<GridLayoutGroup>& b) {
    b.Base<LayoutGroup>()
        .Field("cellSize", &GridLayoutGroup::m_CellSize)
        .Field("spacing", &GridLayoutGroup::m_Spacing)
        .Field("startCorner", &GridLayoutGroup::m_StartCorner)
        .Field("startAxis", &GridLayoutGroup::m_StartAxis)
        .Field("constraint", &GridLayoutGroup::m_Constraint)
        .Field("constraintCount", &GridLayoutGroup::m_ConstraintCount);
}

void GridLayoutGroup::SetLayout() {
    auto* own = GetComponent<RectTransform>();
    if (!own) return;
    const std::vector<RectTransform*>& children = LayoutChildren();
    if (children.empty()) return;
    const int n = static_cast<int>(children.size());
    const int fixed = std::max(1, m_ConstraintCount);
    const RectOffset& pad = Padding();
    Vec2 size = own->GetRect().Size();
    float innerX = size.x - pad.Horizontal(), innerY = size.y - pad.Vertical();
    auto fit = [](float inner, float cell, float spacing) {
        float step = cell + spacing;
        // One spacing is added because n cells have only n - 1 gaps: 320 wide with cells of 100
        // and spacing 10 gives 330 / 110 = 3. The small extra keeps rounding from losing an exact
        // fit, and a step of zero or less yields 1 instead of a bad division.
        return step > 0.0f ? std::max(1, static_cast<int>(std::floor((inner + spacing + 0.001f) / step))) : 1;
    };
    int cols = 1, rows = 1;
    switch (m_Constraint) {
        // Rounds up, so 7 children in 3 columns need 3 rows.
        case Constraint::FixedColumnCount: cols = fixed; rows = (n + cols - 1) / cols; break;
        case Constraint::FixedRowCount: rows = fixed; cols = (n + rows - 1) / rows; break;
        case Constraint::Flexible:
            cols = fit(innerX, m_CellSize.x, m_Spacing.x);
            rows = fit(innerY, m_CellSize.y, m_Spacing.y);
            break;
    }
    bool horizontal = m_StartAxis == Axis::Horizontal;
    int perLine = horizontal ? cols : rows;
    // The line count comes from the children, so a Flexible grid that runs out of room adds lines
    // past the edge and drops no child.
    int lines = (n + perLine - 1) / perLine;
    int usedX = horizontal ? std::min(cols, n) : lines;
    int usedY = horizontal ? lines : std::min(rows, n);
    float needX = static_cast<float>(usedX) * m_CellSize.x + static_cast<float>(usedX - 1) * m_Spacing.x;
    float needY = static_cast<float>(usedY) * m_CellSize.y + static_cast<float>(usedY - 1) * m_Spacing.y;
    // The leftover room is negative when the cells need more than the inner width; a non-zero
    // alignment factor then moves the start before the padding.
    float startX = pad.Left + (innerX - needX) * AlignX();
    float startY = pad.Top + (innerY - needY) * AlignY();
    bool flipX = m_StartCorner == Corner::UpperRight || m_StartCorner == Corner::LowerRight;
    bool flipY = m_StartCorner == Corner::LowerLeft || m_StartCorner == Corner::LowerRight;
    for (int i = 0; i < n; ++i) {
        int x = horizontal ? i % perLine : i / perLine;
        int y = horizontal ? i / perLine : i % perLine;
        // Mirrors within the used columns, not the whole rectangle: with 3 used, column 0 becomes
        // 2.
        if (flipX) x = usedX - 1 - x;
        if (flipY) y = usedY - 1 - y;
        Place(*children[static_cast<std::size_t>(i)], startX + (m_CellSize.x + m_Spacing.x) * static_cast<float>(x),
              startY + (m_CellSize.y + m_Spacing.y) * static_cast<float>(y), m_CellSize);
    }
}

}  // namespace Engine
