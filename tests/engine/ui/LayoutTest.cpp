/*
 * Lays out children with row, column and grid groups and compares the resulting rectangles with
 * numbers worked out by hand. One helper builds a 300 × 200 box whose children start on top of
 * each other, the test configures a group on it, and another helper reads the children's
 * rectangles back. The first two tests run SetLayout themselves, while the last relies on Tick to
 * do the layout.
 */
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UiTestScene.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

/// Lower-left corners and sizes of the children, in the container's bottom-left based units.
std::vector<Rect> Cells(SceneObject& container) {
    std::vector<Rect> out;
    // GetRect is relative to the pivot, so its x and y are subtracted below to move the origin to
    // the lower-left corner.
    Rect own = container.GetComponent<RectTransform>()->GetRect();
    // Inactive children are listed too, so an index into the result is a child index, not a cell
    // number.
    for (const auto& c : container.Children()) {
        auto corners = c->GetComponent<RectTransform>()->WorldCorners();
        Mat4 toLocal = container.GetTransform().WorldToLocal();
        Vec3 lo = toLocal.MultiplyPoint(corners[0]), hi = toLocal.MultiplyPoint(corners[2]);
        out.push_back({lo.x - own.x, lo.y - own.y, hi.x - lo.x, hi.y - lo.y});
    }
    return out;
}

SceneObject& Container(Canvas& canvas, int children, Vec2 childSize) {
    SceneObject& box = UiTest::MakeRect("Box", canvas.Owner(), {100, 100, 300, 200});
    for (int i = 0; i < children; ++i) UiTest::MakeRect("Item" + std::to_string(i), box, {0, 0, childSize.x, childSize.y});
    return box;
}

}  // namespace

TEST(LayoutGroups, RowsAndColumns) {
    Runtime rt;
    Canvas& canvas = UiTest::MakeCanvas("UI");
    struct Case {
        const char* what;
        bool vertical;
        // Control lets the group set a child's size; expand shares the spare room among the slots.
        // With both, the padded width 300 - 10 - 20 = 270 less two gaps of 5 gives 260 / 3 =
        // 86.6667 per child. With expand alone and a centre alignment, the 50 wide child sits in
        // the middle of that slot, so the first starts at 10 + 18.3333.
        bool controlW, controlH, expandW, expandH;
        // Without expansion the row is aligned as one block: 3 × 50 + 2 × 5 = 160 leaves 110 of
        // the 270, so centring starts at 10 + 55 = 65. An upper row sits at y = 200 - 30 - 40 =
        // 130.
        TextAnchor align;
        std::vector<Rect> expected;
        bool reverse = false;
    };
    // A 300 × 200 box, padding left 10 right 20 top 30 bottom 40, spacing 5, three 50 × 40 children.
    const Case cases[] = {
        {"row keeps sizes, packed to the upper left", false, false, false, false, false, TextAnchor::UpperLeft,
         {{10, 130, 50, 40}, {65, 130, 50, 40}, {120, 130, 50, 40}}},
        {"row centred", false, false, false, false, false, TextAnchor::MiddleCenter,
         {{65, 85, 50, 40}, {120, 85, 50, 40}, {175, 85, 50, 40}}},
        {"row controls and expands both axes", false, true, true, true, true, TextAnchor::UpperLeft,
         {{10, 40, 86.6667f, 130}, {101.6667f, 40, 86.6667f, 130}, {193.3333f, 40, 86.6667f, 130}}},
        {"row expands slots without sizing", false, false, false, true, false, TextAnchor::UpperCenter,
         {{28.3333f, 130, 50, 40}, {120, 130, 50, 40}, {211.6667f, 130, 50, 40}}},
        {"column from the top", true, false, false, false, false, TextAnchor::UpperLeft,
         {{10, 130, 50, 40}, {10, 85, 50, 40}, {10, 40, 50, 40}}},
        {"column stretched across, lower right", true, true, false, true, false, TextAnchor::LowerRight,
         {{10, 130, 270, 40}, {10, 85, 270, 40}, {10, 40, 270, 40}}},
        {"row reversed: the last child first", false, false, false, false, false, TextAnchor::UpperLeft,
         {{120, 130, 50, 40}, {65, 130, 50, 40}, {10, 130, 50, 40}}, true},
    };
    for (const Case& c : cases) {
        SceneObject& box = Container(canvas, 3, {50, 40});
        // The two group types are siblings with no common pointer type for the conditional, so one
        // side is cast to the base and the other converts to match.
        HorizontalOrVerticalLayoutGroup* g = c.vertical ? static_cast<HorizontalOrVerticalLayoutGroup*>(&box.AddComponent<VerticalLayoutGroup>())
                                                        : &box.AddComponent<HorizontalLayoutGroup>();
        g->SetPadding({10, 20, 30, 40});
        g->SetSpacing(5);
        g->SetChildControlSize(c.controlW, c.controlH);
        g->SetChildForceExpand(c.expandW, c.expandH);
        g->SetChildAlignment(c.align);
        g->SetReverseArrangement(c.reverse);
        g->SetLayout();
        auto got = Cells(box);
        ASSERT_EQ(got.size(), c.expected.size()) << c.what;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].x, c.expected[i].x, 1e-3f) << c.what << " #" << i;
            EXPECT_NEAR(got[i].y, c.expected[i].y, 1e-3f) << c.what << " #" << i;
            EXPECT_NEAR(got[i].width, c.expected[i].width, 1e-3f) << c.what << " #" << i;
            EXPECT_NEAR(got[i].height, c.expected[i].height, 1e-3f) << c.what << " #" << i;
        }
        // The boxes share one canvas, so each is removed before the next case builds its own.
        SceneObject::DestroyNow(&box);
    }
}

TEST(LayoutGroups, GridFillsFromTheStartCorner) {
    Runtime rt;
    Canvas& canvas = UiTest::MakeCanvas("UI");
    SceneObject& box = Container(canvas, 5, {1, 1});
    box.Children()[3]->SetActive(false);  // inactive children take no cell
    auto& grid = box.AddComponent<GridLayoutGroup>();
    grid.SetCellSize({80, 50});
    grid.SetSpacing({10, 5});
    grid.SetLayout();
    // 300 wide fits 3 columns of 80 + 10.
    std::vector<Rect> cells = Cells(box);
    // Three columns need 3 × 80 + 2 × 10 = 260, while a fourth would need 350. The top row starts
    // at 200 - 50 = 150 and the next at 150 - 5 - 50 = 95.
    EXPECT_EQ(cells[0], Rect(0, 150, 80, 50));
    EXPECT_EQ(cells[1], Rect(90, 150, 80, 50));
    EXPECT_EQ(cells[2], Rect(180, 150, 80, 50));
    // Item3 is inactive, so Item4 takes the fourth cell, the first of the second row.
    EXPECT_EQ(cells[4], Rect(0, 95, 80, 50));

    grid.SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount, 2);
    grid.SetStartCorner(GridLayoutGroup::Corner::LowerRight);
    grid.SetLayout();
    cells = Cells(box);
    // Two columns, two rows used, filled from the lower right going left then up.
    EXPECT_EQ(cells[0], Rect(90, 95, 80, 50));
    // The start corner is that of the block of used cells, not of the box. Two columns by two rows
    // make 170 × 105, which stays at the box's upper left, so filling starts at (90, 95).
    EXPECT_EQ(cells[1], Rect(0, 95, 80, 50));
    EXPECT_EQ(cells[2], Rect(90, 150, 80, 50));
    EXPECT_EQ(cells[4], Rect(0, 150, 80, 50));
}

TEST(LayoutGroups, LayOutAgainEveryLateFrame) {
    Runtime rt;
    Canvas& canvas = UiTest::MakeCanvas("UI");
    SceneObject& box = Container(canvas, 2, {50, 40});
    box.AddComponent<VerticalLayoutGroup>().SetChildForceExpand(false, false);
    rt.Tick(1.0f / 60);
    UiTest::MakeRect("Late", box, {0, 0, 50, 40});
    rt.Tick(1.0f / 60);
    // With no spacing set, the third child ends up at 200 - 3 × 40 = 80. It was added after the
    // first Tick, so only a layout run by the second one can have put it there.
    EXPECT_NEAR(Cells(box)[2].y, 80, 1e-3f);
}
