#pragma once

#include <string>
#include <string_view>
#include <vector>

/// An in-memory table of text: named columns (unique ignoring letter case), rows with one
/// cell per column (empty until set) and a default view sorted by a text such as "Name asc".
class DataTable {
public:
    int ColumnCount() const { return static_cast<int>(m_Columns.size()); }
    const std::string& ColumnName(int column) const;
    /// The column whose name equals `name` ignoring ASCII letter case, or -1.
    int ColumnIndex(std::string_view name) const;
    /// Adds a column at the end; every row gets an empty cell. An empty name becomes
    /// "Column<n>" with the first n not taken. Throws Engine::ArgumentError for a name taken
    /// by another column (letter case ignored).
    const std::string& AddColumn(std::string name);

    int RowCount() const { return static_cast<int>(m_Rows.size()); }
    /// Appends a row of empty cells and returns its index.
    int AddRow();
    /// Throw Engine::IndexOutOfRangeError for a bad row or column, Engine::ArgumentError for
    /// an unknown column name.
    const std::string& Cell(int row, int column) const;
    const std::string& Cell(int row, std::string_view column) const;
    void SetCell(int row, int column, std::string value);

    /// The default view's sort text: column names, each with an optional " asc" or " desc",
    /// separated by ','. Empty: file order. Throws Engine::ArgumentError for an unknown column.
    const std::string& Sort() const { return m_Sort; }
    void SetSort(std::string sort);
    /// Sorts the view by one column: the text becomes its name with " asc" or " desc", and
    /// the column is kept by place, so a name with blanks around it still sorts.
    void SortBy(int column, bool descending = false);
    /// Row indices in the default view's order (stable; cells compared ignoring letter case).
    std::vector<int> ViewOrder() const;

private:
    struct SortKey {
        int Column;
        bool Descending;
    };
    std::vector<SortKey> ParseSort(std::string_view sort) const;
    void CheckRow(int row) const;
    void CheckColumn(int column) const;

    std::vector<std::string> m_Columns;
    std::vector<std::vector<std::string>> m_Rows;
    std::string m_Sort;
    std::vector<SortKey> m_SortKeys;
};
