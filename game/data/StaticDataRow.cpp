/*
 * Cuts one table line into cells and turns them into numbers, lists and vectors. The readers fetch
 * their cell through At, which throws when the column is missing; text that does not convert is
 * kept as a fault instead, and the reader hands back its default, so one bad cell does not end the
 * load. Reading changes the last column and the fault list even on a const row, so two threads
 * must not read the same row at once.
 */
#include "game/data/StaticDataRow.h"

#include "engine/core/Number.h"
#include "game/data/ConfigDataHelper.h"
#include "game/data/StaticDataError.h"
#include "game/data/TableText.h"

#include <type_traits>

namespace Common::Data {
namespace {

std::string CellCount(std::size_t n) { return std::to_string(n) + (n == 1 ? " cell" : " cells"); }

template <class N>
bool TryNumber(std::string_view text, N& out) {
    // The choice falls at compile time, so each instantiation needs just the parser that takes its
    // type.
    if constexpr (std::is_floating_point_v<N>)
        return ConfigDataHelper::TryParseFloat(text, out);
    else
        return Engine::Number::TryParse(text, out);
}

}  // namespace

StaticDataRow::StaticDataRow(std::string_view line, char split, std::string_view file, int lineNumber)
    : m_Text(line), m_Split(split), m_File(file), m_Line(lineNumber) {
    m_Count = TableText::ForEachPiece(line, split, [this](std::string_view cell, std::size_t) {
        m_Cells.push_back(cell);
        return m_Cells.size() < KeptCells;
    });
    // The walk stops at the sixteenth cell, so a count of 16 may mean more. A line of 20 cells
    // stops at 16 and is recounted as 20; a line of 3 keeps its count without a second pass.
    if (m_Count == KeptCells) m_Count = TableText::CountPieces(line, split);
}

std::vector<std::string> StaticDataRow::Split(std::string_view line, char split) {
    std::vector<std::string> cells;
    TableText::ForEachPiece(line, split, [&](std::string_view cell, std::size_t) {
        cells.emplace_back(cell);
        return true;
    });
    return cells;
}

void StaticDataRow::Require(std::size_t count) const {
    // Column 0 with no text marks an error of the whole row rather than of one cell.
    if (m_Count < count)
        throw StaticDataError(m_File, m_Line, 0, {},
                              "the row has " + CellCount(m_Count) + ", the table reads " + std::to_string(count));
}

std::string_view StaticDataRow::At(std::size_t index) const {
    if (index >= m_Count)
        throw StaticDataError(m_File, m_Line, 0, {},
                              "the row has " + CellCount(m_Count) + ", column " + std::to_string(index + 1) +
                                  " is missing");
    // Set after the range check, so a failed access leaves the last good column in place.
    m_LastColumn = index + 1;
    if (index < m_Cells.size()) return m_Cells[index];
    std::string_view found;
    // Cells past the indexed ones are found by walking the line again from its start, so reading
    // many of them costs a walk each.
    TableText::ForEachPiece(m_Text, m_Split, [&](std::string_view cell, std::size_t i) {
        found = cell;
        return i < index;
    });
    return found;
}

StaticDataError StaticDataRow::ErrorAtLastCell(std::string_view reason) const {
    // Column 0 means no cell was taken yet; the test keeps column - 1 from wrapping around to a
    // huge index.
    const std::size_t column = m_LastColumn;
    return StaticDataError(m_File, m_Line, column, column ? TableText::Shown(At(column - 1)) : std::string(), reason);
}

StaticDataError StaticDataRow::ErrorAt(std::size_t index, std::string_view reason) const {
    return StaticDataError(m_File, m_Line, index + 1, TableText::Shown(At(index)), reason);
}

void StaticDataRow::AddFault(std::size_t index, std::string_view reason) const {
    // Taking the text through At also makes this cell the last one taken, and throws when the
    // index lies past the end.
    m_Faults.push_back({index + 1, TableText::Shown(At(index)), std::string(reason)});
}

StaticDataError StaticDataRow::ErrorOf(const CellFault& f) const {
    return StaticDataError(m_File, m_Line, f.Column, f.Text, f.Reason);
}

std::string StaticDataRow::Describe(const CellFault& f) const { return ErrorOf(f).what(); }

template <class N>
N StaticDataRow::Number(std::size_t index, Blank blank, const char* kind) const {
    const std::string_view cell = At(index);
    N value{};
    if (cell.empty() && blank == Blank::Zero) return value;
    if (TryNumber(cell, value)) return value;
    AddFault(index, cell.empty() ? std::string("the cell is empty, ") + kind + " is needed"
                              : std::string("not ") + kind);
    // A fresh zero, so nothing a failed parse may have left in the value gets out.
    return N{};
}

uint32_t StaticDataRow::Uint(std::size_t index, Blank blank) const {
    return Number<uint32_t>(index, blank, "an unsigned integer");
}

int32_t StaticDataRow::Int(std::size_t index, Blank blank) const { return Number<int32_t>(index, blank, "an integer"); }

float StaticDataRow::Float(std::size_t index, Blank blank) const {
    return Number<float>(index, blank, "a decimal number");
}

bool StaticDataRow::Flag(std::size_t index) const { return Int(index, Blank::Zero) != 0; }

template <class N>
std::vector<N> StaticDataRow::List(std::size_t index, char split, const char* kind) const {
    const std::string_view cell = At(index);
    std::vector<N> list;
    if (cell.empty()) return list;
    // Counted before anything is converted, so an oversized cell costs one scan and no list: 1024
    // items pass, 1025 are a fault.
    if (TableText::CountPieces(cell, split) > TableText::MaxListItems) {
        AddFault(index, "more than " + std::to_string(TableText::MaxListItems) + " items");
        return list;
    }
    std::string_view bad;
    TableText::ForEachPiece(cell, split, [&](std::string_view piece, std::size_t) {
        N value{};
        if (!TryNumber(piece, value)) bad = piece;
        else list.push_back(value);
        // The null data pointer, not emptiness, stands for "nothing bad yet". In "1,,2" split at
        // commas the bad piece is empty but still points into the cell, so an empty() test would
        // miss it.
        return bad.data() == nullptr;
    });
    if (bad.data()) {
        AddFault(index, "\"" + TableText::Shown(bad) + "\" is not " + kind);
        list.clear();
    }
    return list;
}

std::vector<int32_t> StaticDataRow::IntList(std::size_t index, char split) const {
    return List<int32_t>(index, split, "an integer");
}

std::vector<float> StaticDataRow::FloatList(std::size_t index, char split) const {
    return List<float>(index, split, "a decimal number");
}

Engine::Vec3 StaticDataRow::Vector3(std::size_t index, char split) const {
    const std::string_view cell = At(index);
    Engine::Vec3 v;
    if (cell.empty()) return v;
    float* parts[] = {&v.x, &v.y, &v.z};
    std::string_view bad;
    TableText::ForEachPiece(cell, split, [&](std::string_view piece, std::size_t i) {
        if (!TryNumber(piece, *parts[i])) bad = piece;
        // Stopping after index 2 keeps parts[i] inside its three entries, whatever the number of
        // pieces in the cell.
        return bad.data() == nullptr && i < 2;
    });
    if (bad.data()) {
        AddFault(index, "\"" + TableText::Shown(bad) + "\" is not a number");
        // A bad piece discards the components already read, so no half-filled vector is returned.
        return {};
    }
    return v;
}

std::vector<Engine::Vec2> StaticDataRow::Vector2(std::size_t index, char split1, char split2) const {
    const std::string_view cell = At(index);
    std::vector<Engine::Vec2> points;
    if (cell.empty()) return points;
    if (TableText::CountPieces(cell, split1) > TableText::MaxListItems) {
        AddFault(index, "more than " + std::to_string(TableText::MaxListItems) + " items");
        return points;
    }
    std::string_view bad;
    TableText::ForEachPiece(cell, split1, [&](std::string_view item, std::size_t) {
        if (item.empty()) return true;
        Engine::Vec2 p;
        float* parts[] = {&p.x, &p.y};
        // The walk ends after the second part, so count is 1 or 2: with ':' as split2, "1:2:3"
        // gives (1, 2) and "5" gives no point. A lone part must still be a number, or the whole
        // cell becomes a fault.
        const std::size_t count = TableText::ForEachPiece(item, split2, [&](std::string_view piece, std::size_t i) {
            if (!TryNumber(piece, *parts[i])) bad = piece;
            return bad.data() == nullptr && i < 1;
        });
        // One part alone is skipped, as the cell conversion does.
        if (!bad.data() && count > 1) points.push_back(p);
        // Ends the outer walk as well once an inner part has failed, so the fault names the first
        // bad piece.
        return bad.data() == nullptr;
    });
    if (bad.data()) {
        AddFault(index, "\"" + TableText::Shown(bad) + "\" is not a number");
        points.clear();
    }
    return points;
}

}  // namespace Common::Data
