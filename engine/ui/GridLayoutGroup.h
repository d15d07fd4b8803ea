/*
 * Holds the settings of a grid layout, which SetLayout reads when it positions the children. The
 * setters only store their value, so a change shows once SetLayout runs again. Start corner, start
 * axis and constraint are independent and can be combined freely.
 */
#pragma once

#include "engine/ui/LayoutGroup.h"

namespace Engine {

/// Children in cells of one size, filled row by row (or column by column) from a corner.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    // Flexible derives the line length from the rectangle's size; the other two fix one count and
    // derive the other from the number of children.
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 CellSize() const { return m_CellSize; }
    void SetCellSize(Vec2 s) { m_CellSize = s; }
    Vec2 Spacing() const { return m_Spacing; }
    void SetSpacing(Vec2 s) { m_Spacing = s; }
    Corner StartCorner() const { return m_StartCorner; }
    void SetStartCorner(Corner c) { m_StartCorner = c; }
    Axis StartAxis() const { return m_StartAxis; }
    void SetStartAxis(Axis a) { m_StartAxis = a; }
    Constraint GetConstraint() const { return m_Constraint; }
    /// Counts below 1 count as 1.
    void SetConstraint(Constraint c, int count = 2) { m_Constraint = c; m_ConstraintCount = count; }
    // Returns the number as stored, even below 1, since SetLayout clamps only its own copy.
    int ConstraintCount() const { return m_ConstraintCount; }

    void SetLayout() override;

    static void Describe(TypeBuilder<GridLayoutGroup>& b);

private:
    Vec2 m_CellSize{100, 100};
    Vec2 m_Spacing;
    Corner m_StartCorner = Corner::UpperLeft;
    Axis m_StartAxis = Axis::Horizontal;
    Constraint m_Constraint = Constraint::Flexible;
    int m_ConstraintCount = 2;
};

}  // namespace Engine
