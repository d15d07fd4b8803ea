/*
 * Stores text cells by row and column and computes a sorted order of row indices without moving
 * the rows. Columns are only ever appended and every row is kept as wide as the column list, so a
 * checked index is valid in each row and stored sort keys keep pointing at their column. Sort text
 * is parsed once into keys, which ViewOrder then applies on each call. Names and cells share one
 * ASCII-only case folding, so bytes outside A-Z compare as they are.
 */
#include "game/data/DataTable.h"

#include "engine/core/Error.h"

#include <algorithm>
#include <numeric>

namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return Lower(x) == Lower(y);
           });
}

int CompareIgnoreCase(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        // Compared as unsigned, so bytes from 0x80 up sort after ASCII even on platforms where
        // char is signed.
        const auto x = static_cast<unsigned char>(Lower(a[i]));
        const auto y = static_cast<unsigned char>(Lower(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    // When one text is a prefix of the other the shorter comes first: "Ann" before "anna".
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// The word must follow a blank and leave something before it: "Name desc" matches, but "Namedesc"
// and a bare "desc" do not and are read as column names.
bool EndsWithWord(std::string_view s, std::string_view word) {
    return s.size() > word.size() && (s[s.size() - word.size() - 1] == ' ' || s[s.size() - word.size() - 1] == '\t') &&
           EqualsIgnoreCase(s.substr(s.size() - word.size()), word);
}

}  // namespace

const std::string& DataTable::ColumnName(int column) const {
    CheckColumn(column);
    return m_Columns[static_cast<std::size_t>(column)];
}

int DataTable::ColumnIndex(std::string_view name) const {
    for (std::size_t i = 0; i < m_Columns.size(); ++i)
        if (EqualsIgnoreCase(m_Columns[i], name)) return static_cast<int>(i);
    return -1;
}

const std::string& DataTable::AddColumn(std::string name) {
    if (name.empty()) {
        // Counts up until a name is free, ignoring case: with "column1" present the result is
        // "Column2". The loop ends once `name` is filled.
        for (int n = 1; name.empty(); ++n) {
            std::string candidate = "Column" + std::to_string(n);
            if (ColumnIndex(candidate) < 0) name = std::move(candidate);
        }
    } else if (int taken = ColumnIndex(name); taken >= 0) {
        throw Engine::ArgumentError("DataTable::AddColumn: a column named \"" + m_Columns[static_cast<std::size_t>(taken)] +
                                    "\" already exists, so \"" + name + "\" cannot be added");
    }
    m_Columns.push_back(std::move(name));
    // Widens existing rows along with the header; Cell checks the column only against
    // ColumnCount() and would otherwise read past a row's end.
    for (auto& row : m_Rows) row.emplace_back();
    // The reference points into m_Columns, so a later AddColumn may invalidate it.
    return m_Columns.back();
}

int DataTable::AddRow() {
    m_Rows.emplace_back(m_Columns.size());
    return static_cast<int>(m_Rows.size() - 1);
}

const std::string& DataTable::Cell(int row, int column) const {
    CheckRow(row);
    CheckColumn(column);
    return m_Rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

const std::string& DataTable::Cell(int row, std::string_view column) const {
    const int index = ColumnIndex(column);
    if (index < 0) throw Engine::ArgumentError("DataTable::Cell: no column named \"" + std::string(column) + "\"");
    return Cell(row, index);
}

void DataTable::SetCell(int row, int column, std::string value) {
    CheckRow(row);
    CheckColumn(column);
    m_Rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = std::move(value);
}

void DataTable::SetSort(std::string sort) {
    // Parsed before anything is stored: an unknown column throws here and leaves the old text and
    // keys in force. The keys hold indices, not views, so moving `sort` afterwards is harmless.
    m_SortKeys = ParseSort(sort);
    m_Sort = std::move(sort);
}

void DataTable::SortBy(int column, bool descending) {
    CheckColumn(column);
    m_Sort = m_Columns[static_cast<std::size_t>(column)] + (descending ? " desc" : " asc");
    // Set directly rather than through ParseSort, so even a column named "A,B" can be sorted by.
    m_SortKeys = {{column, descending}};
}

std::vector<int> DataTable::ViewOrder() const {
    std::vector<int> order(m_Rows.size());
    std::iota(order.begin(), order.end(), 0);
    // The first key on which two rows differ decides. Rows equal on all keys compare as false both
    // ways, as the sort requires, and keep their row order, also under a descending key. With no
    // keys the order is 0, 1, 2 and so on.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        for (const SortKey& key : m_SortKeys) {
            const auto column = static_cast<std::size_t>(key.Column);
            int c = CompareIgnoreCase(m_Rows[static_cast<std::size_t>(a)][column], m_Rows[static_cast<std::size_t>(b)][column]);
            if (c != 0) return key.Descending ? c > 0 : c < 0;
        }
        return false;
    });
    return order;
}

// Keys come out in priority order: "Level desc, [Name]" gives Level descending, then Name
// ascending. Blank text gives no keys, but an empty part, as after the comma in "Level,", matches
// no column and throws.
std::vector<DataTable::SortKey> DataTable::ParseSort(std::string_view sort) const {
    std::vector<SortKey> keys;
    if (Trim(sort).empty()) return keys;
    while (true) {
        const std::size_t comma = sort.find(',');
        std::string_view part = Trim(sort.substr(0, comma));
        bool descending = false;
        if (EndsWithWord(part, "desc")) {
            descending = true;
            part = Trim(part.substr(0, part.size() - 4));
        } else if (EndsWithWord(part, "asc")) {
            part = Trim(part.substr(0, part.size() - 3));
        }
        // Brackets come off after the direction word, so a column called "Sort desc" can be
        // written "[Sort desc]" without its ending being taken for a direction.
        if (part.size() >= 2 && part.front() == '[' && part.back() == ']') part = part.substr(1, part.size() - 2);
        const int column = ColumnIndex(part);
        if (column < 0)
            throw Engine::ArgumentError("DataTable::SetSort: no column named \"" + std::string(part) + "\" to sort by");
        keys.push_back({column, descending});
        if (comma == std::string_view::npos) break;
        sort.remove_prefix(comma + 1);
    }
    return keys;
}

void DataTable::CheckRow(int row) const {
    if (row < 0 || row >= RowCount())
        throw Engine::IndexOutOfRangeError("DataTable: row " + std::to_string(row) + " is outside the table's " +
                                           std::to_string(RowCount()) + " rows");
}

void DataTable::CheckColumn(int column) const {
    if (column < 0 || column >= ColumnCount())
        throw Engine::IndexOutOfRangeError("DataTable: column " + std::to_string(column) + " is outside the table's " +
                                           std::to_string(ColumnCount()) + " columns");
}
