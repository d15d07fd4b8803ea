#pragma once

#include "engine/core/Error.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace Common::Data {

/// A table that cannot be loaded as it stands: names the file and, where there is one, the
/// line (1-based, counting header lines), the column (1-based) and the text of the cell.
class StaticDataError : public Engine::FormatError {
public:
    /// `line` 0: the whole table; `column` 0: the whole row.
    StaticDataError(std::string_view file, int line, std::size_t column, std::string_view cell,
                    std::string_view reason);

    const std::string& File() const { return m_File; }
    int Line() const { return m_Line; }
    std::size_t Column() const { return m_Column; }

private:
    std::string m_File;
    int m_Line;
    std::size_t m_Column;
};

}  // namespace Common::Data
