/*
 * Checks the table of text cells: column naming, cell access and sorting. Sorting changes only
 * ViewOrder, a list of row indices, and never the rows, so an index from AddRow stays valid.
 * Column names and sort keys are compared without regard to case.
 */
#include "game/data/DataTable.h"

#include "engine/core/Error.h"

#include <gtest/gtest.h>

namespace {

DataTable Letters() {
    DataTable t;
    t.AddColumn("Key");
    t.AddColumn("Value");
    // "A" and "a" are equal when case is ignored, which gives the sort tests a tie to settle.
    const char* rows[][2] = {{"b", "1"}, {"A", "2"}, {"a", "3"}, {"C", "4"}};
    for (auto& r : rows) {
        int row = t.AddRow();
        t.SetCell(row, 0, r[0]);
        t.SetCell(row, 1, r[1]);
    }
    return t;
}

TEST(DataTable, ColumnNamesAreUniqueIgnoringCase) {
    DataTable t;
    t.AddColumn("Name");
    EXPECT_THROW(t.AddColumn("name"), Engine::ArgumentError);
    EXPECT_THROW(t.AddColumn("NAME"), Engine::ArgumentError);
    // An empty name becomes "Column" and the first free number, so with Column2 taken the next one
    // is Column3.
    EXPECT_EQ(t.AddColumn(""), "Column1");
    t.AddColumn("Column2");
    EXPECT_EQ(t.AddColumn(""), "Column3");
    EXPECT_EQ(t.ColumnCount(), 4);
    EXPECT_EQ(t.ColumnIndex("nAmE"), 0);
    EXPECT_EQ(t.ColumnIndex("missing"), -1);
}

TEST(DataTable, CellsStartEmptyAndAreBoundsChecked) {
    DataTable t;
    t.AddColumn("a");
    int row = t.AddRow();
    t.AddColumn("b");  // existing rows get the new cell
    EXPECT_EQ(t.Cell(row, 1), "");
    t.SetCell(row, 1, "x");
    EXPECT_EQ(t.Cell(row, "B"), "x");
    EXPECT_THROW(t.Cell(1, 0), Engine::IndexOutOfRangeError);
    EXPECT_THROW(t.Cell(0, 2), Engine::IndexOutOfRangeError);
    EXPECT_THROW(t.Cell(-1, 0), Engine::IndexOutOfRangeError);
    EXPECT_THROW(t.SetCell(0, -1, "y"), Engine::IndexOutOfRangeError);
    EXPECT_THROW(t.Cell(0, "c"), Engine::ArgumentError);
}

TEST(DataTable, ViewSortsStablyIgnoringCaseAndLeavesRowsInPlace) {
    DataTable t = Letters();
    EXPECT_EQ(t.ViewOrder(), (std::vector<int>{0, 1, 2, 3}));
    t.SetSort("Key asc");
    // Rows 1 and 2 tie on "a" and keep their order, then come "b" (row 0) and "C" (row 3).
    EXPECT_EQ(t.ViewOrder(), (std::vector<int>{1, 2, 0, 3}));
    t.SetSort(" key DESC , value desc");
    // The second key settles the tie: value 3 (row 2) now precedes value 2 (row 1).
    EXPECT_EQ(t.ViewOrder(), (std::vector<int>{3, 0, 2, 1}));
    t.SetSort("[Value]");
    EXPECT_EQ(t.ViewOrder(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(t.Cell(0, 0), "b");
}

TEST(DataTable, BadSortTextIsRejectedAndKeepsTheOldSort) {
    DataTable t = Letters();
    t.SetSort("Value desc");
    EXPECT_THROW(t.SetSort("Nope asc"), Engine::ArgumentError);
    // The trailing comma leaves an empty sort term.
    EXPECT_THROW(t.SetSort("Key,"), Engine::ArgumentError);
    EXPECT_EQ(t.Sort(), "Value desc");
    EXPECT_EQ(t.ViewOrder(), (std::vector<int>{3, 2, 1, 0}));
}

TEST(DataTable, SortByKeepsANameWithBlanks) {
    DataTable t;
    t.AddColumn(" id ");
    for (const char* v : {"2", "1"}) t.SetCell(t.AddRow(), 0, v);
    t.SortBy(0);
    EXPECT_EQ(t.Sort(), " id  asc");
    EXPECT_EQ(t.ViewOrder(), (std::vector<int>{1, 0}));
}

}  // namespace
