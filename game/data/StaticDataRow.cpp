#include "game/data/StaticDataRow.h"

#include "game/data/StaticDataError.h"

namespace Common::Data {
namespace {

std::string CellCount(std::size_t n) { return std::to_string(n) + (n == 1 ? " cell" : " cells"); }

}  // namespace

StaticDataRow::StaticDataRow(std::vector<std::string> cells, std::string_view file, int line)
    : m_Cells(std::move(cells)), m_File(file), m_Line(line) {}

std::vector<std::string> StaticDataRow::Split(std::string_view line, char split) {
    std::vector<std::string> cells;
    std::size_t start = 0;
    for (std::size_t at = line.find(split); at != std::string_view::npos; at = line.find(split, start)) {
        cells.emplace_back(line.substr(start, at - start));
        start = at + 1;
    }
    cells.emplace_back(line.substr(start));
    return cells;
}

void StaticDataRow::Require(std::size_t count) const {
    if (m_Cells.size() < count)
        throw StaticDataError(m_File, m_Line, 0, {},
                              "the row has " + CellCount(m_Cells.size()) + ", the table reads " + std::to_string(count));
}

const std::string& StaticDataRow::At(std::size_t index) const {
    if (index >= m_Cells.size())
        throw StaticDataError(m_File, m_Line, 0, {},
                              "the row has " + CellCount(m_Cells.size()) + ", column " + std::to_string(index + 1) +
                                  " is missing");
    m_LastColumn = index + 1;
    return m_Cells[index];
}

StaticDataError StaticDataRow::ErrorAtLastCell(std::string_view reason) const {
    const std::size_t column = m_LastColumn;
    return StaticDataError(m_File, m_Line, column, column ? std::string_view(m_Cells[column - 1]) : std::string_view(),
                           reason);
}

}  // namespace Common::Data
