#pragma once

#include "game/data/StaticDataRow.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace Common::Data {

/// Writes the cells one table load could not read to the engine log, as warnings with file,
/// line, column and text. A table with thousands of broken cells names the first MaxShown
/// and counts the rest, so a hostile table cannot flood the log.
class TableFaultLog {
public:
    static constexpr std::size_t MaxShown = 20;

    explicit TableFaultLog(std::string_view file) : m_File(file) {}
    ~TableFaultLog();
    TableFaultLog(const TableFaultLog&) = delete;
    TableFaultLog& operator=(const TableFaultLog&) = delete;

    void Add(const StaticDataRow& row);
    /// A finding that is not a cell's, such as a row without an id.
    void Add(int line, std::string_view text);
    std::size_t Count() const { return m_Count; }

private:
    std::string m_File;
    std::size_t m_Count = 0;
};

}  // namespace Common::Data
