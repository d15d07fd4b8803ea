#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Common::Data {

class StaticDataError;

/// The cells of one table line and where the line stands. Cell access is checked and
/// remembers the column, so a cell that fails to convert can be named in the error.
class StaticDataRow {
public:
    explicit StaticDataRow(std::vector<std::string> cells, std::string_view file = {}, int line = 0);

    /// Splits `line` at every `split`: no quoting, no trimming, a trailing separator gives an empty cell.
    static std::vector<std::string> Split(std::string_view line, char split);

    std::size_t Count() const { return m_Cells.size(); }
    const std::vector<std::string>& Cells() const { return m_Cells; }
    std::string_view File() const { return m_File; }
    int Line() const { return m_Line; }

    /// Throws StaticDataError when the row has fewer than `count` cells.
    void Require(std::size_t count) const;
    /// Cell `index` (0-based); throws StaticDataError past the end.
    const std::string& At(std::size_t index) const;
    /// 1-based column of the cell last taken with At, 0 before any.
    std::size_t LastColumn() const { return m_LastColumn; }
    /// An error at the cell last taken with At (the whole row before any), for `reason`.
    StaticDataError ErrorAtLastCell(std::string_view reason) const;

private:
    std::vector<std::string> m_Cells;
    std::string m_File;
    int m_Line;
    mutable std::size_t m_LastColumn = 0;
};

}  // namespace Common::Data
