// The comma-separated data table reader on arbitrary text: the only way out is FormatError,
// and a table without quotation marks survives a save and a read unchanged.
// Input: the table text, optionally a NUL byte and a sort text for the default view.
// max_len: 8192
#include "engine/core/Error.h"
#include "game/data/CSVFileHelper.h"
#include "fuzz/FuzzCheck.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <numeric>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>

using Fuzz::Check;

namespace {

bool HasQuote(const DataTable& t) {
    for (int c = 0; c < t.ColumnCount(); ++c)
        for (int r = 0; r < t.RowCount(); ++r)
            if (t.Cell(r, c).find('"') != std::string::npos) return true;
    return false;
}

void CheckShape(const DataTable& t) {
    for (int a = 0; a < t.ColumnCount(); ++a) Check(t.ColumnIndex(t.ColumnName(a)) == a);
    for (int r = 0; r < t.RowCount(); ++r) Check(!t.Cell(r, 0).empty());
    std::vector<int> order = t.ViewOrder();
    std::sort(order.begin(), order.end());
    std::vector<int> all(static_cast<std::size_t>(t.RowCount()));
    std::iota(all.begin(), all.end(), 0);
    Check(order == all);
}

// One scratch file per process, removed at exit.
struct ScratchFile {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("fuzz_csvtable-" + std::to_string(getpid()) + ".csv");
    ~ScratchFile() {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
};

void CheckRoundTrip(const DataTable& t) {
    if (t.ColumnCount() == 0 || HasQuote(t)) return;
    static const ScratchFile scratch;
    const std::filesystem::path& path = scratch.path;
    CSVFileHelper::SaveCSV(t, path);
    const DataTable back = CSVFileHelper::CSV2DataTableByPath(path);
    Check(back.ColumnCount() == t.ColumnCount() && back.RowCount() == t.RowCount());
    for (int c = 0; c < t.ColumnCount(); ++c) {
        Check(back.ColumnName(c) == t.ColumnName(c));
        for (int r = 0; r < t.RowCount(); ++r) Check(back.Cell(r, c) == t.Cell(r, c));
    }
    if (t.RowCount() > 0) Check(back.Sort() == t.Sort());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size > 8192) return 0;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\0');
    const std::string_view text = input.substr(0, split);

    (void)CSVFileHelper::CSV2Array(text);
    DataTable table;
    try {
        table = CSVFileHelper::CSV2DataTable(text);
    } catch (const Engine::FormatError&) {
        return 0;
    }
    CheckShape(table);
    CheckRoundTrip(table);
    if (split != std::string_view::npos) {
        try {
            table.SetSort(std::string(input.substr(split + 1)));
        } catch (const Engine::ArgumentError&) {
        }
        CheckShape(table);
    }
    return 0;
}
