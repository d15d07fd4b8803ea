/*
 * Moves tables between comma-separated text and DataTable, and copies a table row into the fields
 * of a described object. Reading from a path, a stream or a string ends in ParseTable, which
 * checks the encoding, takes the first line as column names, then fills and sorts the rows;
 * CSV2Array goes around it and returns bare cells. Lines and Cells return views into the caller's
 * text, so that text must outlive them. OverrideObject relies on ParseValue to turn a cell into
 * its field's type.
 */
#include "game/data/CSVFileHelper.h"

#include "engine/core/AtomicFile.h"
#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/core/Number.h"
#include "game/data/TableText.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <system_error>

namespace {

using Common::Data::TableText;

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// The game's line and cell rules; this reader differs only in what it does with the cells.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    TableText::ForEachLine(TableText::WithoutMark(text), [&](std::string_view line, int) { lines.push_back(line); });
    return lines;
}

std::vector<std::string_view> Cells(std::string_view line) {
    std::vector<std::string_view> cells;
    TableText::ForEachPiece(line, ',', [&](std::string_view cell, std::size_t) {
        cells.push_back(cell);
        return true;
    });
    return cells;
}

// Doubles each quote, then wraps the cell if it holds a comma, a quote or a line break: a"b
// becomes "a""b", while plain text comes back unchanged.
std::string Quoted(std::string_view cell) {
    std::string text;
    for (char c : cell) {
        text += c;
        if (c == '"') text += '"';
    }
    if (cell.find_first_of(",\"\r\n") != std::string_view::npos) return '"' + text + '"';
    return text;
}

std::string Place(std::string_view source, std::size_t line) {
    return std::string(source) + ", line " + std::to_string(line);
}

DataTable ParseTable(std::string_view text, std::string_view source) {
    DataTable table;
    // Checked before splitting, so one bad byte rejects the whole table and no cell is built from
    // broken text.
    if (const std::size_t bad = TableText::FirstInvalidUtf8(text); bad != std::string_view::npos)
        throw Engine::FormatError(std::string(source) + ", " + TableText::DescribeInvalidUtf8(text, bad));
    const std::vector<std::string_view> lines = Lines(text);
    if (lines.empty()) return table;

    for (std::string_view name : Cells(lines[0])) {
        try {
            table.AddColumn(std::string(name));
        } catch (const Engine::ArgumentError&) {
            // The rejected name was not added, so the count plus one is its position: for
            // "id,name,ID" two columns exist and the message says column 3.
            throw Engine::FormatError(Place(source, 1) + ": header column " +
                                      std::to_string(table.ColumnCount() + 1) + " \"" + std::string(name) +
                                      "\" repeats an earlier column name (letter case is ignored)");
        }
    }
    const std::size_t columns = static_cast<std::size_t>(table.ColumnCount());
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::vector<std::string_view> cells = Cells(lines[i]);
        // A line with an empty first cell gets no row. Reading cells[0] needs Cells to give at
        // least one piece even for an empty line.
        if (cells[0].empty()) continue;
        const int row = table.AddRow();
        // The header fixes the width: with 3 columns, a line of 5 cells loses its last two, and a
        // line of 2 leaves the third cell as AddRow made it.
        for (std::size_t c = 0; c < cells.size() && c < columns; ++c)
            table.SetCell(row, static_cast<int>(c), std::string(cells[c]));
    }
    // After this sort by the first column, a row index no longer tells the line's place in the
    // file.
    if (lines.size() > 1) table.SortBy(0);
    return table;
}

std::string ReadAll(std::istream& reader) {
    return std::string(std::istreambuf_iterator<char>(reader), std::istreambuf_iterator<char>());
}

// All-blank text gives an empty view. For " True " the first non-blank is at 1 and the last at 4,
// so the length is 4 - 1 + 1 = 4.
std::string_view TrimBlanks(std::string_view s) {
    constexpr std::string_view blanks = " \t\r\n\v\f";
    const std::size_t first = s.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

// Folds the ASCII capitals of `s` only, so `word` must be given in lower case.
bool IsWord(std::string_view s, std::string_view word) {
    if (s.size() != word.size()) return false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        char c = s[i] >= 'A' && s[i] <= 'Z' ? static_cast<char>(s[i] - 'A' + 'a') : s[i];
        if (c != word[i]) return false;
    }
    return true;
}

}  // namespace

void CSVFileHelper::SaveCSV(const DataTable& dt, const std::filesystem::path& fullPath) {
    std::string text(ByteOrderMark);
    for (int c = 0; c < dt.ColumnCount(); ++c) {
        if (c > 0) text += ',';
        text += dt.ColumnName(c);
    }
    text += '\n';
    for (int r = 0; r < dt.RowCount(); ++r) {
        for (int c = 0; c < dt.ColumnCount(); ++c) {
            if (c > 0) text += ',';
            text += Quoted(dt.Cell(r, c));
        }
        text += '\n';
    }

    // The engine's crash-safe write: a temporary file of a name no one else uses, flushed to
    // disk before it is renamed over the table, so a crash leaves the old table or the new.
    try {
        Engine::AtomicFile::Write(fullPath, text);
    } catch (const Engine::Error& e) {
        throw Engine::InvalidOperationError("CSVFileHelper::SaveCSV: \"" + fullPath.string() + "\": " + e.what());
    }
}

DataTable CSVFileHelper::CSV2DataTableByPath(const std::filesystem::path& filePath) {
    std::error_code error;
    // A failed size query is not reported here; the open below decides whether the file can be
    // read. A file of exactly MaxBytes passes, and >> 20 turns bytes into MiB for the message.
    const std::uintmax_t size = std::filesystem::file_size(filePath, error);
    if (!error && size > TableText::MaxBytes)
        throw Engine::FormatError(filePath.string() + ": the file is " + std::to_string(size) +
                                  " bytes, a table may have at most " + std::to_string(TableText::MaxBytes >> 20) +
                                  " MiB");
    std::ifstream in(filePath, std::ios::binary);
    if (!in) throw Engine::ArgumentError("CSVFileHelper::CSV2DataTableByPath: cannot read \"" + filePath.string() + "\"");
    return ToDataTable(in, filePath.string());
}

DataTable CSVFileHelper::CSV2DataTable(std::string_view text) { return ParseTable(text, "text"); }

DataTable CSVFileHelper::ToDataTable(std::istream& reader, std::string_view source) {
    const std::string text = ReadAll(reader);
    if (reader.bad()) throw Engine::ArgumentError("CSVFileHelper::ToDataTable: cannot read " + std::string(source));
    return ParseTable(text, source);
}

// Unlike ParseTable, this keeps the header as an ordinary row, leaves the rows in text order, does
// not check the encoding and lets rows differ in length.
std::vector<std::vector<std::string>> CSVFileHelper::CSV2Array(std::string_view text) {
    std::vector<std::vector<std::string>> rows;
    for (std::string_view line : Lines(text)) {
        const std::vector<std::string_view> cells = Cells(line);
        if (cells[0].empty()) continue;
        rows.emplace_back(cells.begin(), cells.end());
    }
    return rows;
}

void CSVFileHelper::OverrideObject(const DataTable& table, const Engine::TypeInfo& type, void* obj, int lineNum) {
    // Checked before any field is written, so a bad index leaves `obj` untouched.
    if (lineNum < 0 || lineNum >= table.RowCount()) {
        throw Engine::IndexOutOfRangeError("CSVFileHelper::OverrideObject: lineNum " + std::to_string(lineNum) +
                                           " is outside the table's " + std::to_string(table.RowCount()) + " rows");
    }
    for (int c = 0; c < table.ColumnCount(); ++c) {
        const Engine::FieldInfo* field = type.FindField(table.ColumnName(c));
        if (!field) continue;
        const std::string& cell = table.Cell(lineNum, c);
        if (cell.empty()) continue;
        std::any value = ParseValue(field->Type, cell);
        if (!value.has_value()) {
            Engine::Log::Error("can't override value : " + field->Name);
            continue;
        }
        field->Set(obj, value);
    }
}

// The returned any must hold exactly the type asked for, since OverrideObject passes it straight
// to the field's Set.
std::any CSVFileHelper::ParseValue(std::type_index t, std::string_view strV) {
    if (t == typeid(std::string)) return std::string(strV);
    if (t == typeid(std::int32_t)) {
        std::int32_t v = 0;
        if (Engine::Number::TryParse(strV, v)) return v;
        return {};
    }
    if (t == typeid(float)) {
        float v = 0;
        if (Engine::Number::TryParse(strV, v)) return v;
        return {};
    }
    if (t == typeid(bool)) {
        const std::string_view word = TrimBlanks(strV);
        if (IsWord(word, "true")) return true;
        if (IsWord(word, "false")) return false;
    }
    // Also reached for boolean text other than the two words, such as "1" or "yes".
    return {};
}
