#pragma once

#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Common::Data {

class StaticDataError;

/// A cell that did not read as its column's type: the table keeps its default and the
/// loader names the cell in the log.
struct CellFault {
    std::size_t Column = 0;  ///< 1-based
    std::string Text;        ///< the cell, shortened for the message
    std::string Reason;
};

/// The cells of one table line and where the line stands. The cells are views into the
/// table's text; only the first KeptCells are indexed, so a line of millions of commas costs
/// no more than its text. Cell access is checked and remembers the column, so a cell that
/// fails to convert can be named in the error.
///
/// The typed readers are the one reading of a cell every table and the lint share: the
/// value, or the default with a CellFault kept. An empty number cell is a fault unless the
/// column allows blanks (Blank::Zero).
class StaticDataRow {
public:
    static constexpr std::size_t KeptCells = 16;
    enum class Blank { Fault, Zero };

    StaticDataRow(std::string_view line, char split, std::string_view file = {}, int lineNumber = 0);

    /// Splits `line` at every `split`: no quoting, no trimming, a trailing separator gives an empty cell.
    static std::vector<std::string> Split(std::string_view line, char split);

    std::size_t Count() const { return m_Count; }
    std::string_view Text() const { return m_Text; }
    std::string_view File() const { return m_File; }
    int Line() const { return m_Line; }

    /// Throws StaticDataError when the row has fewer than `count` cells.
    void Require(std::size_t count) const;
    /// Cell `index` (0-based); throws StaticDataError past the end.
    std::string_view At(std::size_t index) const;
    /// 1-based column of the cell last taken with At, 0 before any.
    std::size_t LastColumn() const { return m_LastColumn; }
    /// An error at the cell last taken with At (the whole row before any), for `reason`.
    StaticDataError ErrorAtLastCell(std::string_view reason) const;
    /// An error at cell `index`.
    StaticDataError ErrorAt(std::size_t index, std::string_view reason) const;

    uint32_t Uint(std::size_t index, Blank blank = Blank::Fault) const;
    int32_t Int(std::size_t index, Blank blank = Blank::Fault) const;
    float Float(std::size_t index, Blank blank = Blank::Fault) const;
    /// An integer other than 0; a blank cell is false.
    bool Flag(std::size_t index) const;
    /// Items between `split`, each a number; a blank cell is the empty list.
    std::vector<int32_t> IntList(std::size_t index, char split) const;
    std::vector<float> FloatList(std::size_t index, char split) const;
    /// Pieces 0, 1, 2 as x, y, z, missing ones 0, further ones ignored; blank: (0, 0, 0).
    Engine::Vec3 Vector3(std::size_t index, char split) const;
    /// Items at `split1`, each "x`split2`y"; empty items skipped; blank: the empty list.
    std::vector<Engine::Vec2> Vector2(std::size_t index, char split1, char split2) const;

    const std::vector<CellFault>& Faults() const { return m_Faults; }
    /// Keeps a fault at cell `index` for `reason`, for checks a table makes itself.
    void AddFault(std::size_t index, std::string_view reason) const;
    /// The error "file line L, column C "text": reason" for fault `f`.
    StaticDataError ErrorOf(const CellFault& f) const;
    std::string Describe(const CellFault& f) const;

private:
    template <class N>
    N Number(std::size_t index, Blank blank, const char* kind) const;
    template <class N>
    std::vector<N> List(std::size_t index, char split, const char* kind) const;

    std::string_view m_Text;
    char m_Split;
    std::vector<std::string_view> m_Cells;  ///< the first KeptCells cells
    std::size_t m_Count = 0;
    std::string_view m_File;  ///< the table's name, which outlives its rows
    int m_Line;
    mutable std::size_t m_LastColumn = 0;
    mutable std::vector<CellFault> m_Faults;
};

}  // namespace Common::Data
