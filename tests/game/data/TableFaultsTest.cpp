/*
 * Feeds broken text to the tables and checks that the error or log message names the file, line,
 * column and cell. Load puts a text into memory, parses it and returns the error that stopped it,
 * if there was one. How far a fault reaches depends on the table: a bad required setting stops the
 * load, a bad level cell makes that level unplayable, and a bad kind cell leaves a default. Size
 * limits and the text splitters are covered as well.
 */
#include "engine/core/Resources.h"
#include "game/data/GameConfig.h"
#include "game/data/LevelConfig.h"
#include "game/data/LevelPocketConfig.h"
#include "game/data/SceneObjectConfig.h"
#include "game/data/StaticDataReader.h"
#include "game/data/TableText.h"
#include "tests/game/data/DataFixtures.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

using namespace Common::Data;

const std::string Settings = "ID,Value\nuint,string\n3,900\n4,6\n7,0.5\n8,12\n9,30\n10,1.2\n11,0.5\n12,1.5\n13,1.5\n"
                             "14,4\n15,0.15\n16,0.35|1\n17,0.35|1\n";
const std::string LevelHeader = "h\nh\n";
const std::string GoodLevel = "1,1,0|0.8|-7,Level_1,0|0|1,3,1,20,,2|1,4_2\n";

/// Loads `Table` from `text` under the name `file`; the error text, or empty on success.
template <class Table>
std::string Load(Table& table, const std::string& file, const std::string& text, int lineBegin = 2) {
    // The reader ends with this call, so a table loaded here must not be reloaded; the reload test
    // below builds a reader of its own.
    TestData::MemoryTables tables;
    tables.Texts[StaticDataReader::ResourcePath(file)] = text;
    const StaticDataReader reader = tables.Reader();
    try {
        table.Init(file, &reader).ParseCfg(lineBegin);
    } catch (const StaticDataError& e) {
        return e.what();
    }
    return {};
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    // Changes the first match. from must occur in text, or replace throws std::out_of_range.
    // Callers include the line ends, so a change meant for id 3 cannot land in the row of id 13.
    text.replace(text.find(from), from.size(), to);
    return text;
}

TEST(TableFaults, ARequiredSettingThatDoesNotReadStopsTheLoadWithItsPlace) {
    struct Case {
        const char* from;
        const char* to;
        const char* error;
    };
    const Case cases[] = {
        {"\n3,900\n", "\n3,9OO\n", "GameConfig.csv line 3, column 2 \"9OO\": setting 3 (LauncherForce) is not an integer"},
        {"\n14,4\n", "\n14,4.5\n",
         "GameConfig.csv line 12, column 2 \"4.5\": setting 14 (SpeedDownStartTime) is not an integer"},
        {"\n9,30\n", "\n9,\n", "GameConfig.csv line 7, column 2 \"\": setting 9 (SplitAngle) is not a decimal number"},
        {"\n16,0.35|1\n", "\n16,0.35|x\n",
         "GameConfig.csv line 14, column 2 \"0.35|x\": setting 16 (FlashPurpleAlphas) is not two or more decimals "
         "separated by '|'"},
        {"\n17,0.35|1\n", "\n17,0.35\n",
         "GameConfig.csv line 15, column 2 \"0.35\": setting 17 (FlashBlueAlphas) is not two or more decimals "
         "separated by '|'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        GameConfig cfg;
        EXPECT_EQ(Load(cfg, "GameConfig.csv", Replace(Settings, c.from, c.to)), c.error);
    }
    GameConfig blanks;  // blanks around a number are the number
    EXPECT_EQ(Load(blanks, "GameConfig.csv", Replace(Settings, "\n3,900\n", "\n3, 900 \n")), "");
    EXPECT_EQ(blanks.LauncherForce, 900);
    GameConfig text;  // a setting without a named field keeps any text
    EXPECT_EQ(Load(text, "GameConfig.csv", Settings + "18,hello\n"), "");
}

TEST(TableFaults, ALevelRowWithAnyCellThatDoesNotReadIsUnplayable) {
    struct Case {
        const char* cells;  ///< after "2,2,"
        const char* fault;  ///< empty: playable
    };
    const Case cases[] = {
        {"0|0.8|-7,Level_2,0|0|1,abc,1,20,,2|1,4_2", "line 4, column 6 \"abc\": not an integer"},
        {"0|0.8|-7,Level_2,0|0|1,,1,20,,2|1,4_2", "line 4, column 6 \"\": the cell is empty, an integer is needed"},
        {"0|0.8|-7,Level_2,0|0|1,3,1,2O,,2|1,4_2", "line 4, column 8 \"2O\": not a decimal number"},
        {"0|0.8|-7,Level_2,0|0|1,3,1,20,-15|x,2|1,4_2", "line 4, column 9 \"-15|x\": \"x\" is not a decimal number"},
        {"0|0.8|-7,Level_2,0|0|1,3,1,20,,2|1.5,4_2", "line 4, column 10 \"2|1.5\": \"1.5\" is not an integer"},
        {"0|0.8|-7,Level_2,0|0|1,3,1,20,,2|1,4_y", "line 4, column 11 \"4_y\": \"y\" is not a number"},
        {"0|0.8|-7,Level_2,0|0|1, 3 ,1,20,,2|1,4_2", ""},
        {"0|0.8|-7,Level_2,,3,1,20,,,", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cells);
        TestSupport::LogCapture log;
        LevelConfig levels;
        ASSERT_EQ(Load(levels, "LevelConfig.csv", LevelHeader + GoodLevel + "2,2," + c.cells + "\n"), "");
        const LevelEntity* two = levels.GetEntityByID(2);
        ASSERT_NE(two, nullptr);
        EXPECT_EQ(two->Fault, *c.fault ? "LevelConfig.csv " + std::string(c.fault) : "");
        if (*c.fault) {
            EXPECT_TRUE(log.Contains("level 2 cannot be played", Engine::LogLevel::Error)) << log.Joined();
        }
        EXPECT_EQ(levels.GetEntityByID(1)->Fault, "");
    }
}

TEST(TableFaults, EveryCellThatDoesNotReadIsLoggedWhereTheTableKeepsADefault) {
    TestSupport::LogCapture log;
    SceneObjectConfig kinds;
    // Four cells are odd: "ten", "x" and two blanks. The blanks pass without a warning, which
    // leaves the two warnings counted at the end.
    ASSERT_EQ(Load(kinds, "SceneObjectConfig.csv", "h\nh\n1,1,ten,0,,0,6,P\nx,2,0,0,0,0,,Q\n"), "");
    EXPECT_EQ(kinds.GetEntityByID(1)->Score, 0);
    // The width cell counts tenths: 6 is read as 0.6.
    EXPECT_FLOAT_EQ(kinds.GetEntityByID(1)->Width, 0.6f);
    EXPECT_EQ(kinds.GetWidthByType(SceneObjectType::GroundNoHole), 0.0f) << "a blank width is 0, not a fault";
    EXPECT_TRUE(log.Contains("SceneObjectConfig.csv line 3, column 3 \"ten\": not an integer", Engine::LogLevel::Warning))
        << log.Joined();
    EXPECT_TRUE(log.Contains("SceneObjectConfig.csv line 4, column 1 \"x\": not an unsigned integer",
                             Engine::LogLevel::Warning))
        << log.Joined();
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 2u) << log.Joined();
}

TEST(TableFaults, AFloodOfBrokenCellsIsCountedNotListed) {
    std::string text = "h\nh\n";
    for (int i = 0; i < 100; ++i) text += "1,1,x,0,0,0,0,P\n";
    TestSupport::LogCapture log;
    SceneObjectConfig kinds;
    ASSERT_EQ(Load(kinds, "SceneObjectConfig.csv", text), "");
    // Of the 100 faults 20 are logged and one closing line counts the other 80, which makes 21
    // warnings. The rows share ID 1, and the load still succeeds.
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), TableFaultLog::MaxShown + 1) << log.Joined();
    EXPECT_TRUE(log.Contains("SceneObjectConfig.csv: 80 more cells that do not read")) << log.Joined();
}

TEST(TableFaults, BadBytesAndSizesAreNamed) {
    struct Case {
        std::string text;
        std::string error;
    };
    // Bytes count from 1 over the whole text, line ends included: "h\r\nh\r\n1," takes 8 bytes, so
    // 0xC3 is byte 9. The byte named is the one that starts the bad sequence, not the 0x28 that
    // breaks it.
    const Case cases[] = {
        {"h\nh\n1,a\xff\n", "T.csv: line 3, byte 8: byte 0xFF is not UTF-8"},
        {"h\r\nh\r\n1,\xc3\x28\r\n", "T.csv: line 3, byte 9: byte 0xC3 is not UTF-8"},
        {"h\rh\r\xed\xa0\x80", "T.csv: line 3, byte 5: byte 0xED is not UTF-8"},
        {std::string(TableText::MaxBytes + 1, '\n'), "T.csv: the text is 16777217 bytes, a table may have at most 16 MiB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        GameConfig table;
        EXPECT_EQ(Load(table, "T.csv", c.text), c.error);
    }
    std::string rows = "h\nh\n";
    for (std::size_t i = 0; i <= TableText::MaxRows; ++i) rows += "1,x\n";
    GameConfig many;
    EXPECT_EQ(Load(many, "T.csv", rows), "T.csv line 10003: the table has more than 10000 rows");
}

TEST(TableFaults, AResourceOverTheCapIsRefusedBeforeItIsRead) {
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("tumblepot-cap-" + std::to_string(getpid()));
    std::filesystem::create_directories(root / "Config");
    {
        // The stream is a temporary and closes at the end of this statement, so the file is
        // complete before it is resized.
        std::ofstream(root / "Config/Big.csv") << "h\n";
    }
    // Sparse: the size is past the cap without the disk holding it.
    std::filesystem::resize_file(root / "Config/Big.csv", Engine::Resources::MaxTextBytes + 1);
    const std::filesystem::path previous = Engine::Resources::Root();
    Engine::Resources::SetRoot(root);
    TestSupport::LogCapture log;
    // EXPECT and not ASSERT, so that a failure still reaches the lines that restore the root and
    // remove the directory.
    EXPECT_EQ(Engine::Resources::LoadText("Config/Big"), nullptr);
    Engine::Resources::SetRoot(previous);
    std::filesystem::remove_all(root);
    EXPECT_TRUE(log.Contains("is 16777217 bytes; a text resource may have at most 16 MiB", Engine::LogLevel::Error))
        << log.Joined();
}

TEST(TableFaults, GridRowsWithoutANumberAreSkippedAndReloadKeepsTheFirstRow) {
    TestSupport::LogCapture log;
    TestData::MemoryTables tables;
    // A row is its number and nine cells; a 1 in cell x of row y gives the target {x, y}, counted
    // from 0. Row 2 has its 1 in the last cell, hence {8, 2}. The " x " row has a 1 too, but it is
    // skipped and adds no target.
    tables.Texts["Config/G"] = "h\n0,1,0,0,0,0,0,0,0,0\n,,,,,,,,,\n x ,0,0,0,0,0,0,0,0,1\n,,\n2,0,0,0,0,0,0,0,0,1\n";
    const StaticDataReader reader = tables.Reader();
    LevelPocketConfig grid;
    ASSERT_NE(grid.Init("G.csv", &reader).ParseCfg(1), nullptr);
    EXPECT_EQ(grid.TargetPoses, (std::vector<Engine::Vec2>{{0, 0}, {8, 2}})) << "row 0 is not replaced";
    EXPECT_TRUE(log.Contains("G.csv line 3, column 1 \"\": a grid row starts with its row number; the row is skipped",
                             Engine::LogLevel::Warning))
        << log.Joined();
    EXPECT_TRUE(log.Contains("G.csv line 4, column 1 \" x \"", Engine::LogLevel::Warning)) << log.Joined();
    EXPECT_TRUE(log.Contains("G.csv line 5, column 1", Engine::LogLevel::Warning)) << log.Joined();

    // Reload takes no arguments, so the grid has to remember that it has a single header line.
    // Skipping two would lose row 0 and its target {0, 0}.
    grid.Reload();
    EXPECT_EQ(grid.TargetPoses, (std::vector<Engine::Vec2>{{0, 0}, {8, 2}})) << "a one-header grid keeps row 0";
}

/// Lines and pieces: joining what the splitters give back restores the text.
RC_GTEST_PROP(TableTextProperty, SplittersLoseNothing, ()) {
    const std::string text = *rc::gen::container<std::string>(rc::gen::element('a', ',', '|', '\n', '\r', ' '));
    std::string joined;
    std::size_t count = 0;
    // The separator is put back before each piece but the first, so "a,,b" matches only if the
    // empty piece in the middle is reported.
    const std::size_t pieces = TableText::ForEachPiece(text, ',', [&](std::string_view p, std::size_t i) {
        RC_ASSERT(i == count++);
        if (i) joined += ',';
        joined += p;
        return true;
    });
    RC_ASSERT(joined == text);
    RC_ASSERT(pieces == TableText::CountPieces(text, ','));

    std::string lines;
    // The callback is not told which line end was used, so the comparison below leaves line ends
    // out on both sides.
    TableText::ForEachLine(text, [&](std::string_view line, int) {
        RC_ASSERT(line.find_first_of("\r\n") == std::string_view::npos);
        lines += line;
    });
    std::string kept;
    for (char c : text)
        if (c != '\n' && c != '\r') kept += c;
    RC_ASSERT(lines == kept);

    // A row indexes only its first cells but answers for every one of them.
    const StaticDataRow row(text, ',');
    RC_ASSERT(row.Count() == pieces);
    const std::vector<std::string> cells = StaticDataRow::Split(text, ',');
    for (std::size_t i = 0; i < cells.size(); ++i) RC_ASSERT(row.At(i) == cells[i]);
}

}  // namespace
