/*
 * Composes the message of a table error in the constructor and keeps file, line and column beside
 * it for callers to read.
 */
#include "game/data/StaticDataError.h"

namespace Common::Data {
namespace {

std::string Compose(std::string_view file, int line, std::size_t column, std::string_view cell,
                    std::string_view reason) {
    std::string text(file);
    if (line > 0) text += " line " + std::to_string(line);
    if (line > 0 && column > 0) text += ", column " + std::to_string(column) + " \"" + std::string(cell) + "\"";
    text += ": ";
    text += reason;
    return text;
}

}  // namespace

StaticDataError::StaticDataError(std::string_view file, int line, std::size_t column, std::string_view cell,
                                 std::string_view reason)
    : Engine::FormatError(Compose(file, line, column, cell, reason)), m_File(file), m_Line(line), m_Column(column) {}

}  // namespace Common::Data
