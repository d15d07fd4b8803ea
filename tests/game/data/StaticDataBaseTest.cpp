/*
 * Checks the loading that the data tables share, using a small table of one text per row. ParseCfg
 * fetches the text through the reader, skips the header lines, splits each remaining line into
 * cells and passes them to ParseEntity; AfterDataImported runs once the rows are in place. A bad
 * row ends the load with an error that names its place, and a missing file gives null; in both
 * cases the table keeps its earlier rows. Init has to come first, as it supplies the file name
 * that ParseCfg and Reload use.
 */
#include "game/data/ConfigDataHelper.h"
#include "game/data/IStaticDataEntity.h"
#include "game/data/StaticDataBase.h"
#include "game/data/StaticDataReader.h"
#include "tests/game/data/DataFixtures.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using namespace Common::Data;

struct TextRow : IStaticDataEntity {
    std::string Text;
    std::size_t Cells = 0;
};

/// ID and one text; the row "0,skip" is rejected; "9,<number>" must hold a number.
class TextTable : public StaticDataBase<TextTable, TextRow> {
public:
    // Counts completed imports, so tests can see that a failed load does not reach the hook.
    int Imports = 0;

protected:
    // Shows the three possible outcomes: an entity is stored, nullopt drops the row quietly, and
    // an exception fails the whole load.
    std::optional<TextRow> ParseEntity(const StaticDataRow& args) override {
        // Comes before the cells are read, so that a short row is reported by its cell count.
        args.Require(2);
        TextRow row;
        row.ID = ConfigDataHelper::ParseToUint(args.At(0));
        row.Text = args.At(1);
        row.Cells = args.Count();
        if (row.ID == 0 && row.Text == "skip") return std::nullopt;
        // The number itself is not used; the call is there for the error it throws.
        if (row.ID == 9) ConfigDataHelper::RequireFloat(args.At(1));
        return row;
    }
    void AfterDataImported() override { ++Imports; }
};

class StaticDataBaseTest : public ::testing::Test {
protected:
    TextTable& Load(const std::string& text, int lineBegin = 2) {
        m_Tables.Texts["Config/T"] = text;
        m_Table.Init("T.csv", &m_Reader);
        EXPECT_EQ(m_Table.ParseCfg(lineBegin), &m_Table);
        return m_Table;
    }
    // Copies into an ordered map, so that comparisons do not depend on how DataDic orders its
    // rows.
    std::map<uint32_t, std::string> Rows() const {
        std::map<uint32_t, std::string> rows;
        for (const auto& [id, row] : m_Table.DataDic) rows[id] = row.Text;
        return rows;
    }

    // The reader is made from m_Tables and the table is given the reader's address, so these three
    // must stay in this order.
    TestData::MemoryTables m_Tables;
    StaticDataReader m_Reader = m_Tables.Reader();
    TextTable m_Table;
};

// Header lines are counted as they stand, blank or not: "1,a" and "2,b" are skipped when lineBegin
// is 2. After the header, blank lines are passed over. A text with fewer lines than its header is
// a successful load without rows.
TEST_F(StaticDataBaseTest, HeaderLinesAreSkippedWhateverTheyHold) {
    struct Case {
        const char* text;
        int lineBegin;
        std::map<uint32_t, std::string> rows;
    };
    const Case cases[] = {
        {"\n\n1,a\n", 2, {{1, "a"}}},
        {"1,a\n2,b\n3,c\n", 2, {{3, "c"}}},
        {"h\n1,a\n2,b\n", 1, {{1, "a"}, {2, "b"}}},
        {"h\nh\n\n\n1,a\n\n2,b\n\n", 2, {{1, "a"}, {2, "b"}}},
        {"h\nh\n1,a\n1,later\n", 2, {{1, "later"}}},
        {"h\nh\n0,skip\n2,b\n", 2, {{2, "b"}}},
        {"h\nh\n", 2, {}},
        {"h\n", 2, {}},
        {"", 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Rows from the previous case must not be able to satisfy this one.
        m_Table.DataDic.clear();
        Load(c.text, c.lineBegin);
        EXPECT_EQ(Rows(), c.rows);
    }
    EXPECT_EQ(m_Table.Imports, 9);  // also for tables without rows
}

// Empty cells count, in the middle as well as after a final comma: "8,x," has three cells.
TEST_F(StaticDataBaseTest, CellsAreSplitAtEveryComma) {
    Load("h\nh\n7,,3\n8,x,\n");
    EXPECT_EQ(m_Table.GetEntityByID(7)->Cells, 3u);
    EXPECT_EQ(m_Table.GetEntityByID(7)->Text, "");
    EXPECT_EQ(m_Table.GetEntityByID(8)->Cells, 3u);
    EXPECT_EQ(m_Table.GetEntityByID(99), nullptr);
}

TEST_F(StaticDataBaseTest, FixtureFormatsGiveTheSameRows) {
    TestData::FixtureRoot root("format");
    const StaticDataReader reader;
    for (const char* file : {"Crlf.csv", "Trailing.csv", "Cr.csv"}) {
        SCOPED_TRACE(file);
        TextTable table;
        ASSERT_NE(table.Init(file, &reader).ParseCfg(2), nullptr);
        ASSERT_EQ(table.DataDic.size(), 2u);
        EXPECT_EQ(table.GetEntityByID(1)->Text, "a");  // no CR left in the last cell
        EXPECT_EQ(table.GetEntityByID(2)->Text, "b");
    }
    TextTable bom;
    // No header is skipped, so the byte order mark stands right before the id and would spoil it
    // if it were left in.
    ASSERT_NE(bom.Init("Bom.csv", &reader).ParseCfg(0), nullptr);
    EXPECT_EQ(bom.GetEntityByID(1)->Text, "a");  // "1" still reads as the id after the mark
    // An empty file is still a file that was read: the load succeeds and the import hook runs.
    TextTable empty;
    EXPECT_NE(empty.Init("Empty.csv", &reader).ParseCfg(2), nullptr);
    EXPECT_TRUE(empty.DataDic.empty());
    EXPECT_EQ(empty.Imports, 1);
}

TEST_F(StaticDataBaseTest, ErrorsNameFileLineColumnAndCell) {
    struct Case {
        const char* text;
        const char* message;
        int line;
        std::size_t column;
    };
    const Case cases[] = {
        {"h\nh\n1,a\n2\n", "T.csv line 4: the row has 1 cell, the table reads 2", 4, 0},
        {"h\nh\n\n9,1.5x\n", "T.csv line 4, column 2 \"1.5x\": \"1.5x\" is not a number", 4, 2},
        {"h\r\nh\r\n1,a\r\n9,abc\r\n", "T.csv line 4, column 2 \"abc\": \"abc\" is not a number", 4, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        m_Tables.Texts["Config/T"] = c.text;
        m_Table.Init("T.csv", &m_Reader);
        try {
            m_Table.ParseCfg(2);
            ADD_FAILURE() << "no error";
        } catch (const StaticDataError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
            EXPECT_EQ(e.File(), "T.csv");
            EXPECT_EQ(e.Line(), c.line);
            EXPECT_EQ(e.Column(), c.column);
        }
    }
}

TEST_F(StaticDataBaseTest, AFailedLoadKeepsTheRowsItHad) {
    Load("h\nh\n1,a\n2,b\n");
    const int imports = m_Table.Imports;
    // Row 3 is fine but the next one is too short. Row 3 must not reach the table either, so a
    // load takes effect as a whole or not at all.
    m_Tables.Texts["Config/T"] = "h\nh\n3,c\n4\n";
    EXPECT_THROW(m_Table.ParseCfg(2), StaticDataError);
    EXPECT_EQ(Rows(), (std::map<uint32_t, std::string>{{1, "a"}, {2, "b"}}));
    EXPECT_EQ(m_Table.Imports, imports);

    // Now the reader finds no text at all, which is logged and answered with null instead of an
    // exception.
    m_Tables.Texts.clear();
    TestSupport::LogCapture log;
    Common::GameDebug::SetEnabled(true);
    EXPECT_EQ(m_Table.ParseCfg(2), nullptr);
    // The switch is shared by the whole process, so it is turned off again for later tests.
    Common::GameDebug::SetEnabled(false);
    EXPECT_TRUE(log.Contains("Failed to read file T.csv!", Engine::LogLevel::Error)) << log.Joined();
    EXPECT_EQ(Rows().size(), 2u);
}

TEST_F(StaticDataBaseTest, ParseBeforeInitAndReload) {
    TestSupport::LogCapture log;
    Common::GameDebug::SetEnabled(true);
    TextTable fresh;
    // Passing a reader here does not replace Init.
    EXPECT_EQ(fresh.ParseCfg(2, &m_Reader), nullptr);
    EXPECT_TRUE(log.Contains("Try parse  before inited!", Engine::LogLevel::Error)) << log.Joined();
    fresh.Reload();  // not initialised: nothing
    EXPECT_EQ(fresh.Imports, 0);

    Load("h\nh\n1,a\n");
    m_Tables.Texts["Config/T"] = "h\nh\n2,b\n";
    m_Table.Reload();
    Common::GameDebug::SetEnabled(false);
    EXPECT_TRUE(log.Contains("[STATICDATA] Reload T.csv", Engine::LogLevel::Info));
    // A reload replaces the rows instead of merging them: id 1 is gone.
    EXPECT_EQ(Rows(), (std::map<uint32_t, std::string>{{2, "b"}}));
}

// Nullopt, which ParseEntity returns for a rejected row, adds nothing; a row with an id already
// present replaces the old one.
TEST_F(StaticDataBaseTest, AddEntityReplacesAndIgnoresNone) {
    m_Table.AddEntity(std::nullopt);
    TextRow row;
    row.ID = 4;
    row.Text = "first";
    m_Table.AddEntity(row);
    row.Text = "second";
    m_Table.AddEntity(row);
    EXPECT_EQ(Rows(), (std::map<uint32_t, std::string>{{4, "second"}}));
}

}  // namespace
