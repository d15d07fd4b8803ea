#pragma once

#include "engine/core/Error.h"
#include "engine/core/TypeRegistry.h"
#include "game/data/DataTable.h"

#include <any>
#include <filesystem>
#include <istream>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

/// Converts between comma-separated text and DataTable. The writer quotes cells; the
/// reader splits at every ',' and neither unquotes nor trims. A leading byte-order mark is
/// written by SaveCSV and dropped by every reader.
class CSVFileHelper {
public:
    /// Writes a header line and one line per row, UTF-8 with a byte-order mark, "\n" after
    /// every line. The file is replaced only once it is fully written. Throws
    /// Engine::InvalidOperationError naming the path when it cannot be written.
    static void SaveCSV(const DataTable& dt, const std::filesystem::path& fullPath);

    /// Throws Engine::ArgumentError when the file cannot be read and Engine::FormatError,
    /// naming the file and line, for text that is not UTF-8 or a header that repeats a name.
    static DataTable CSV2DataTableByPath(const std::filesystem::path& filePath);
    static DataTable CSV2DataTable(std::string_view text);
    /// Reads every line of `reader`; `source` names it in errors.
    static DataTable ToDataTable(std::istream& reader, std::string_view source = "text");

    /// Every line split at each ','; lines whose first cell is empty are left out.
    static std::vector<std::vector<std::string>> CSV2Array(std::string_view text);

    /// Copies row `lineNum` into the described fields of `obj` named like the columns. Empty
    /// cells are skipped; a cell that does not parse as its field's type logs
    /// "can't override value : <field>" and the copy goes on. Throws
    /// Engine::IndexOutOfRangeError for a row outside the table, Engine::ArgumentError for a
    /// type the registry does not describe.
    template <typename T>
    static void OverrideObject(const DataTable& table, T& obj, int lineNum) {
        const Engine::TypeInfo* type = Engine::TypeRegistry::Instance().Find<T>();
        if (!type) throw Engine::ArgumentError(std::string("CSVFileHelper::OverrideObject: the type is not described"));
        OverrideObject(table, *type, &obj, lineNum);
    }
    static void OverrideObject(const DataTable& table, const Engine::TypeInfo& type, void* obj, int lineNum);

    /// `strV` as `t`: text unchanged; 32-bit integer, float or boolean ("True"/"False", any
    /// case, blanks around) when it parses; empty for other types or text that does not parse.
    static std::any ParseValue(std::type_index t, std::string_view strV);
};
