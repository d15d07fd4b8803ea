/*
 * Checks the CSV reader and writer around DataTable: saving, loading from files, text and streams,
 * splitting into arrays, and copying cells into the described fields of an object. The two
 * directions are not mirror images, since saving quotes cells while reading splits at each comma
 * and keeps the quotes as text. File tests work in a folder of their own, and the others parse
 * strings in memory. Tests that copy into objects must describe the target type first.
 */
#include "game/data/CSVFileHelper.h"

#include "engine/core/AtomicFile.h"
#include "engine/core/Error.h"
#include "engine/core/TypeBuilder.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <utility>
#include <sstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The UTF-8 byte order mark. Saved files begin with it, and the reader must drop it or it would
// become part of the first column name.
const std::string Bom = "\xEF\xBB\xBF";

// Binary mode keeps CR and LF bytes as they are on disk, so the expected strings can be exact. A
// file that can't be opened reads as empty text.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces existing content but makes no folders, so tests create m_Dir before calling this.
void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// Takes the row's stored index, not its place in the sorted view.
std::vector<std::string> Row(const DataTable& t, int row) {
    std::vector<std::string> cells;
    for (int c = 0; c < t.ColumnCount(); ++c) cells.push_back(t.Cell(row, c));
    return cells;
}

std::vector<std::string> Columns(const DataTable& t) {
    std::vector<std::string> names;
    for (int c = 0; c < t.ColumnCount(); ++c) names.push_back(t.ColumnName(c));
    return names;
}

class CSVFileHelperFiles : public testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep parallel runs and sibling tests out of each
        // other's folders. Only the path is set here: the folder itself is not made, which lets a
        // test see SaveCSV create missing parents.
        m_Dir = fs::temp_directory_path() /
                ("tumblepot-csv-" + std::to_string(getpid()) + "-" +
                 testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_Dir);
    }
    void TearDown() override { fs::remove_all(m_Dir); }
    fs::path m_Dir;
};

TEST_F(CSVFileHelperFiles, SaveQuotesCellsAndWritesAMark) {
    DataTable t;
    t.AddColumn("Id");
    t.AddColumn("Text");
    // One cell for each quoting case: a comma, a quote, a line feed or a carriage return makes the
    // writer wrap the cell, and inner quotes are doubled, so say "hi" becomes "say ""hi""". Plain
    // and empty cells are written bare.
    const char* cells[] = {"plain", "a,b", "say \"hi\"", "two\nlines", "cr\r", ""};
    for (const char* text : cells) {
        int row = t.AddRow();
        t.SetCell(row, 0, std::to_string(row));
        t.SetCell(row, 1, text);
    }
    const fs::path path = m_Dir / "nested" / "out.csv";
    CSVFileHelper::SaveCSV(t, path);
    EXPECT_EQ(ReadFile(path), Bom +
                                  "Id,Text\n"
                                  "0,plain\n"
                                  "1,\"a,b\"\n"
                                  "2,\"say \"\"hi\"\"\"\n"
                                  "3,\"two\nlines\"\n"
                                  "4,\"cr\r\"\n"
                                  "5,\n");
    EXPECT_FALSE(fs::exists(path.string() + ".tmp"));
}

TEST_F(CSVFileHelperFiles, ReadingBackDoesNotUnquote) {
    DataTable t;
    t.AddColumn("Id");
    t.AddColumn("Text");
    t.AddColumn("More");
    int row = t.AddRow();
    t.SetCell(row, 0, "1");
    t.SetCell(row, 1, "a,b");
    t.SetCell(row, 2, "c");
    const fs::path path = m_Dir / "back.csv";
    CSVFileHelper::SaveCSV(t, path);

    DataTable back = CSVFileHelper::CSV2DataTableByPath(path);
    EXPECT_EQ(Columns(back), (std::vector<std::string>{"Id", "Text", "More"}));  // the mark is gone
    ASSERT_EQ(back.RowCount(), 1);
    // The saved line is 1,"a,b",c. Splitting at each comma gives four pieces, 1 then "a then b"
    // then c, for three columns, so the fourth has no column to go to.
    EXPECT_EQ(Row(back, 0), (std::vector<std::string>{"1", "\"a", "b\""}));  // "c" is dropped
    EXPECT_EQ(back.Sort(), "Id asc");
}

TEST_F(CSVFileHelperFiles, SaveReplacesTheFileOnlyWhenItCanWrite) {
    DataTable t;
    t.AddColumn("a");
    fs::create_directories(m_Dir);
    const fs::path path = m_Dir / "keep.csv";
    WriteFile(path, "old");
    CSVFileHelper::SaveCSV(t, path);
    EXPECT_EQ(ReadFile(path), Bom + "a\n");

    // A folder stands where the file should go: an error naming the path, the folder kept.
    const fs::path blocked = m_Dir / "blocked.csv";
    // The inner folder makes the blocking one non-empty, so it can't simply be replaced by a
    // rename, and its survival shows that nothing was cleared to make room.
    fs::create_directories(blocked / "inside");
    try {
        CSVFileHelper::SaveCSV(t, blocked);
        FAIL();
    } catch (const Engine::InvalidOperationError& e) {
        EXPECT_NE(std::string(e.what()).find(blocked.string()), std::string::npos) << e.what();
    }
    EXPECT_TRUE(fs::is_directory(blocked / "inside"));
    EXPECT_FALSE(fs::exists(blocked.string() + ".tmp"));
}

TEST_F(CSVFileHelperFiles, SaveWritesThroughTheAtomicFileAndLeavesOtherFilesAlone) {
    DataTable t;
    t.AddColumn("a");
    fs::create_directories(m_Dir);
    const fs::path path = m_Dir / "table.csv";
    // A file that merely has the name a plain "write beside, then rename" would use.
    WriteFile(path.string() + ".tmp", "someone else's");
    CSVFileHelper::SaveCSV(t, path);
    EXPECT_EQ(ReadFile(path), Bom + "a\n");
    EXPECT_EQ(ReadFile(path.string() + ".tmp"), "someone else's");
    // Looks for leftovers by the prefix AtomicFile itself uses for this path, so the check keeps
    // working if the naming scheme changes.
    for (const auto& entry : fs::directory_iterator(m_Dir)) {
        EXPECT_FALSE(entry.path().filename().string().starts_with(Engine::AtomicFile::TempPrefix(path)))
            << entry.path() << " was left behind";
    }
}

TEST_F(CSVFileHelperFiles, UnreadableOrBrokenFilesNameThemselves) {
    // A file that isn't there is an ArgumentError; one that is there but holds bad bytes is a
    // FormatError, as below.
    EXPECT_THROW(CSVFileHelper::CSV2DataTableByPath(m_Dir / "missing.csv"), Engine::ArgumentError);
    fs::create_directories(m_Dir);
    const fs::path path = m_Dir / "bad.csv";
    WriteFile(path, "a,b\n1,2\n3,\xff\n");
    try {
        CSVFileHelper::CSV2DataTableByPath(path);
        FAIL();
    } catch (const Engine::FormatError& e) {
        // The byte position counts from one over the whole file: two lines of 4 bytes make 8, then
        // "3," takes bytes 9 and 10, so the bad byte is the 11th.
        EXPECT_EQ(std::string(e.what()), path.string() + ", line 3, byte 11: byte 0xFF is not UTF-8");
    }
}

TEST(CSVFileHelper, ReadsRowsByTheHeader) {
    // Mixes CRLF, LF and a lone CR, each of which ends a line. The line with an empty first cell
    // and the blank line give no row, so six lines after the header leave four rows. Short rows
    // are padded with empty cells, extra cells are dropped, and spaces and quotes stay.
    DataTable t = CSVFileHelper::CSV2DataTable(Bom + "Id,Name,Note\r\n"
                                                     "2, two ,x\r\n"
                                                     ",skipped,y\r\n"
                                                     "\r\n"
                                                     "1,one\n"
                                                     "3,three,z,extra,more\r"
                                                     "\"4\",\"q\"");
    EXPECT_EQ(Columns(t), (std::vector<std::string>{"Id", "Name", "Note"}));
    ASSERT_EQ(t.RowCount(), 4);
    EXPECT_EQ(Row(t, 0), (std::vector<std::string>{"2", " two ", "x"}));
    EXPECT_EQ(Row(t, 1), (std::vector<std::string>{"1", "one", ""}));
    EXPECT_EQ(Row(t, 2), (std::vector<std::string>{"3", "three", "z"}));
    EXPECT_EQ(Row(t, 3), (std::vector<std::string>{"\"4\"", "\"q\"", ""}));
    EXPECT_EQ(t.Sort(), "Id asc");
    // Lists stored row indices in sorted order. The first cells are 2, 1, 3 and "4" with its
    // quotes; the quote character sorts ahead of the digits, so row 3 leads, followed by rows 1, 0
    // and 2.
    EXPECT_EQ(t.ViewOrder(), (std::vector<int>{3, 1, 0, 2}));
}

TEST(CSVFileHelper, SortsTheViewOnlyWhenALineFollowsTheHeader) {
    struct Case {
        const char* text;
        int columns;
        const char* sort;
    };
    // What sets the sort is a line after the header, not a row. A single line end closes the
    // header and adds no line; a second one adds an empty line, which sets the sort though it
    // gives no row. The last case has a line whose first cell is empty: again a sort but no row.
    const Case cases[] = {
        {"", 0, ""}, {"a,b", 2, ""}, {"a,b\n", 2, ""}, {"a,b\n\n", 2, "a asc"}, {"a,b\n,1", 2, "a asc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        DataTable t = CSVFileHelper::CSV2DataTable(c.text);
        EXPECT_EQ(t.ColumnCount(), c.columns);
        EXPECT_EQ(t.RowCount(), 0);
        EXPECT_EQ(t.Sort(), c.sort);
    }
}

TEST(CSVFileHelper, HeaderNamesStayUnique) {
    try {
        CSVFileHelper::CSV2DataTable("Id,Name,name\n1,2,3");
        FAIL();
    } catch (const Engine::FormatError& e) {
        // Without a file, the source is called "text" in the message. The column number counts
        // from one.
        EXPECT_EQ(std::string(e.what()),
                  "text, line 1: header column 3 \"name\" repeats an earlier column name (letter case is ignored)");
    }
    std::istringstream stream("a,,b,\n1,2,3,4");
    DataTable t = CSVFileHelper::ToDataTable(stream, "stream.csv");
    // Blank headers are numbered by a counter of their own, not by position: the last one is the
    // fourth column but only the second blank, so it becomes Column2.
    EXPECT_EQ(Columns(t), (std::vector<std::string>{"a", "Column1", "b", "Column2"}));
    std::istringstream clash("Column1,\n");
    // The blank header would be Column1, but a real header already has that name, so the number
    // moves on to 2.
    EXPECT_EQ(Columns(CSVFileHelper::ToDataTable(clash)), (std::vector<std::string>{"Column1", "Column2"}));
}

TEST(CSVFileHelper, SplitsTextIntoArrays) {
    // Uses the same line rules as the table reader but has no header, so rows keep their own
    // lengths: {"a", "b"} beside {"c"}. Lines with an empty first cell are skipped, and the comma
    // at the very end gives a final empty cell.
    auto rows = CSVFileHelper::CSV2Array(Bom + "a,b\r\n,skip\n\nc\r\"d,e\",f,");
    EXPECT_EQ(rows, (std::vector<std::vector<std::string>>{{"a", "b"}, {"c"}, {"\"d", "e\"", "f", ""}}));
    EXPECT_TRUE(CSVFileHelper::CSV2Array("").empty());
}

// An empty std::any means the text could not be parsed, matched here by an empty optional.
// any_cast needs the exact type, so a value stored under another number type would fail too.
template <typename T>
void ExpectParsed(const char* text, std::optional<T> expected) {
    SCOPED_TRACE(text);
    std::any value = CSVFileHelper::ParseValue(typeid(T), text);
    ASSERT_EQ(value.has_value(), expected.has_value());
    if (expected) {
        EXPECT_EQ(std::any_cast<T>(value), *expected);
    }
}

TEST(CSVFileHelper, ParsesValuesByType) {
    // Strings come back untouched, outer spaces included, unlike the numbers and bools below,
    // where outer white space is ignored.
    auto text = [](std::string_view s) { return std::any_cast<std::string>(CSVFileHelper::ParseValue(typeid(std::string), s)); };
    EXPECT_EQ(text(" x, y "), " x, y ");

    const std::optional<std::int32_t> noInt;
    // The first pair fixes the element type and the braced ones convert to it. 2147483647 is the
    // largest 32-bit value; one more gives no value rather than wrapping round.
    for (auto [in, out] : {std::pair{"42", std::optional{42}}, {" -7 ", -7}, {"+3", 3}, {"2147483647", 2147483647},
                           {"2147483648", noInt}, {"4.5", noInt}, {"", noInt}, {"1 2", noInt}}) {
        ExpectParsed<std::int32_t>(in, out);
    }
    const std::optional<float> noFloat;
    // The decimal mark is a point; "1,5" gives no value instead of being cut to 1.
    for (auto [in, out] : {std::pair{"1.5", std::optional{1.5f}}, {" -0.25 ", -0.25f}, {"1e3", 1000.0f},
                           {"1,5", noFloat}, {"abc", noFloat}}) {
        ExpectParsed<float>(in, out);
    }
    const std::optional<bool> noBool;
    // Letter case and outer white space don't matter, but the whole word must match: "truee"
    // fails, and so do 1 and yes.
    for (auto [in, out] : {std::pair{"True", std::optional{true}}, {" false\t", false}, {"TRUE", true},
                           {"fAlSe", false}, {"1", noBool}, {"yes", noBool}, {"truee", noBool}}) {
        ExpectParsed<bool>(in, out);
    }
    // Types without a conversion give an empty result even when the text is a proper number; they
    // don't throw.
    EXPECT_FALSE(CSVFileHelper::ParseValue(typeid(double), "1.5").has_value());
    EXPECT_FALSE(CSVFileHelper::ParseValue(typeid(std::int64_t), "1").has_value());
}

// The starting values differ from the cells meant to replace them, so a field that was left alone
// can be told from one that was written. Ratio is a double, which ParseValue has no conversion
// for.
struct CsvSettings {
    std::string Name = "none";
    std::int32_t Count = -1;
    float Speed = -1.0f;
    bool Enabled = false;
    double Ratio = 0.5;
};

struct Undescribed {
    int Count = 0;
};

// Called by each test that needs the description, so neither relies on the other having run first.
const Engine::TypeInfo& DescribeSettings() {
    return Engine::RegisterType<CsvSettings>("CsvSettings")
        .Field("Name", &CsvSettings::Name)
        .Field("Count", &CsvSettings::Count)
        .Field("Speed", &CsvSettings::Speed)
        .Field("Enabled", &CsvSettings::Enabled)
        .Field("Ratio", &CsvSettings::Ratio)
        .Info();
}

TEST(CSVFileHelper, OverrideObjectCopiesParsableCellsAndReportsTheRest) {
    DescribeSettings();
    DataTable t = CSVFileHelper::CSV2DataTable("Name,Count,Speed,Enabled,Ratio,Unknown\n"
                                               "fast,many,2.5, TRUE ,0.75,x\n"
                                               "again,7,,False,,y");
    TestSupport::LogCapture log;
    CsvSettings s;
    CSVFileHelper::OverrideObject(t, s, 0);
    EXPECT_EQ(s.Name, "fast");
    EXPECT_EQ(s.Count, -1);
    EXPECT_EQ(s.Speed, 2.5f);
    EXPECT_TRUE(s.Enabled);
    EXPECT_EQ(s.Ratio, 0.5);  // no conversion for this field type
    // The two errors are Count, whose cell "many" is no integer, and Ratio, whose type has no
    // conversion. The Unknown column matches no field and is passed over without a report.
    ASSERT_EQ(log.Count(Engine::LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains("can't override value : Count", Engine::LogLevel::Error));
    EXPECT_TRUE(log.Contains("can't override value : Ratio", Engine::LogLevel::Error));

    // Empty cells leave their fields as they are and report nothing.
    log.Clear();
    // Reuses the object filled from row 0, so the 2.5 still in Speed proves that an empty cell
    // writes nothing, not even a zero.
    CSVFileHelper::OverrideObject(t, s, 1);
    EXPECT_EQ(s.Name, "again");
    EXPECT_EQ(s.Count, 7);
    EXPECT_EQ(s.Speed, 2.5f);
    EXPECT_FALSE(s.Enabled);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
}

TEST(CSVFileHelper, OverrideObjectRejectsBadRowsAndUndescribedTypes) {
    DescribeSettings();
    DataTable t = CSVFileHelper::CSV2DataTable("Name\nx");
    CsvSettings s;
    // The table has one row, so 0 is the only valid index; -1 and 1 are the nearest values on
    // either side.
    for (int line : {-1, 1, 5}) EXPECT_THROW(CSVFileHelper::OverrideObject(t, s, line), Engine::IndexOutOfRangeError);
    EXPECT_EQ(s.Name, "none");
    Undescribed u;
    // Row 0 exists, so this error can only come from the type, which is never registered here.
    EXPECT_THROW(CSVFileHelper::OverrideObject(t, u, 0), Engine::ArgumentError);
}

}  // namespace
