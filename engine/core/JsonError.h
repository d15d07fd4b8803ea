#pragma once

#include "engine/core/Error.h"

#include <cstddef>
#include <string>

namespace Engine {

/// A JSON resource that cannot be read. The message names the file and the place (line and
/// column, and the JSON pointer for content); the parts are kept for tools that list them.
class JsonError : public FormatError {
public:
    explicit JsonError(const std::string& message, std::string file = {}, std::size_t line = 0, std::size_t column = 0)
        : FormatError(message), m_File(std::move(file)), m_Line(line), m_Column(column) {}

    const std::string& File() const { return m_File; }
    /// 1-based; 0 when the place is not known.
    std::size_t Line() const { return m_Line; }
    std::size_t Column() const { return m_Column; }

private:
    std::string m_File;
    std::size_t m_Line;
    std::size_t m_Column;
};

}  // namespace Engine
