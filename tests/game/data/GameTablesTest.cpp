/*
 * Checks the concrete data tables against CSV text, read from fixture folders or held in memory.
 * Init binds a file name and a reader, ParseCfg skips the given number of header lines and turns
 * rows into entities, and each table then derives its own fields or indexes, which Reload must
 * rebuild. The tables treat bad data differently: GameConfig fails the whole load, LevelConfig
 * keeps the level with a Fault text, and LanguageTextConfig logs and drops the row.
 */
#include "game/data/GameConfig.h"
#include "game/data/LanguageTextConfig.h"
#include "game/data/LevelConfig.h"
#include "game/data/LevelPocketConfig.h"
#include "game/data/SceneObjectConfig.h"
#include "tests/game/data/DataFixtures.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using namespace Common::Data;
using Engine::Vec2;
using Engine::Vec3;

/// Loads one table from the "good" fixtures, or from `text` when given.
template <class Table>
class Loaded {
public:
    // The check in here is not fatal, so after a failed load the test goes on with an empty table.
    explicit Loaded(const char* file, int lineBegin = 2) : m_Root("good") {
        Table& t = m_Table.Init(file, &m_Reader);
        EXPECT_NE(t.ParseCfg(lineBegin), nullptr);
    }
    Table& operator*() { return m_Table; }
    Table* operator->() { return &m_Table; }

private:
    // Declared first, so the fixture root is set before the reader and table exist and is restored
    // only after they are gone.
    TestData::FixtureRoot m_Root;
    // The table is given this reader's address, so the reader has to outlive it.
    StaticDataReader m_Reader;
    Table m_Table;
};

// The fixed rows are enough for a load to pass. Extra rows come last, so a repeated id replaces
// the fixed one; ids 16 and 17 hold lists of two numbers split by "|".
std::string GameSettings(std::string_view rows) {
    return "ID,Value\nuint,string\n3,1\n4,1\n7,1\n8,1\n9,1\n10,1\n11,1\n12,1\n13,1\n14,1\n15,1\n16,0|1\n17,0|1\n" +
           std::string(rows);
}

TEST(GameConfigTest, NamedSettingsFromTheirRows) {
    Loaded<Common::Data::GameConfig> cfg("GameConfig.csv");
    EXPECT_EQ(cfg->LauncherForce, 1000);
    EXPECT_EQ(cfg->AimingLineCornerCnt, 5);
    EXPECT_EQ(cfg->DestroyWaitTime, 0.5f);
    EXPECT_EQ(cfg->SplitLimitNum, 10);
    EXPECT_EQ(cfg->SplitAngle, 30.0f);
    EXPECT_EQ(cfg->SplitRadius, 1.2f);
    EXPECT_EQ(cfg->SpeedDownC, 0.5f);
    EXPECT_EQ(cfg->SpeedDownTimeByWall, 1.5f);
    EXPECT_EQ(cfg->SpeedDownTimeByBall, 2.0f);
    EXPECT_EQ(cfg->SpeedDownStartTime, 3);
    EXPECT_EQ(cfg->FlashDuration, 0.2f);
    EXPECT_EQ(cfg->FlashPurpleAlphas, (std::vector<float>{0.2f, 1.0f}));
    EXPECT_EQ(cfg->FlashBlueAlphas, (std::vector<float>{0.4f, 0.9f}));
    EXPECT_EQ(cfg->GetEntityByID(1)->Value, "hello");  // other ids load but feed no field
    // The 13 settings checked above, plus id 1.
    EXPECT_EQ(cfg->DataDic.size(), 14u);
}

TEST(GameConfigTest, ValuesAsNumbers) {
    struct Case {
        const char* value;
        int32_t asInt;
        float asFloat;
    };
    // IntValue is not a rounded FloatValue: "2.5" gives 0, not 2, because the text is not a whole
    // number. Text that is no number gives 0 for both and does not fail the load.
    const Case cases[] = {{"5", 5, 5.0f}, {"0.5", 0, 0.5f}, {"2.5", 0, 2.5f}, {"abc", 0, 0}, {"", 0, 0}, {"-4", -4, -4.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        TestData::MemoryTables tables;
        // Id 20 feeds no named setting, so even "abc" can be loaded there.
        tables.Texts["Config/GameConfig"] = GameSettings(std::string("20,") + c.value + "\n");
        // The reader looks into tables whenever it is used, so tables must live longer.
        const StaticDataReader reader = tables.Reader();
        Common::Data::GameConfig cfg;
        ASSERT_NE(cfg.Init("GameConfig.csv", &reader).ParseCfg(2), nullptr);
        EXPECT_EQ(cfg.GetEntityByID(20)->Value, c.value);
        EXPECT_EQ(cfg.GetEntityByID(20)->IntValue, c.asInt);
        EXPECT_EQ(cfg.GetEntityByID(20)->FloatValue, c.asFloat);
    }
}

// The message lists all the missing ids at once with their field names, so a file can be completed
// in one go. A failed load leaves both the rows and the named fields as they were.
TEST(GameConfigTest, MissingOrShortSettingsFailTheLoad) {
    TestData::FixtureRoot root("broken");
    const StaticDataReader reader;
    Common::Data::GameConfig cfg;
    try {
        cfg.Init("GameConfig.csv", &reader).ParseCfg(2);
        ADD_FAILURE() << "loaded without ids 9 and 12";
    } catch (const StaticDataError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "GameConfig.csv: required setting ids missing: 9 (SplitAngle), 12 (SpeedDownTimeByWall)");
    }
    EXPECT_TRUE(cfg.DataDic.empty());
    EXPECT_EQ(cfg.FlashPurpleAlphas, (std::vector<float>{0, 0}));  // untouched

    TestData::MemoryTables tables;
    // This second row 16 replaces "0|1" by a single number, too few for the two alphas.
    tables.Texts["Config/GameConfig"] = GameSettings("16,0.3\n");
    const StaticDataReader memory = tables.Reader();
    Common::Data::GameConfig shortAlphas;
    EXPECT_THROW(shortAlphas.Init("GameConfig.csv", &memory).ParseCfg(2), StaticDataError);
}

TEST(LevelConfigTest, EveryColumn) {
    Loaded<LevelConfig> levels("LevelConfig.csv");
    ASSERT_EQ(levels->GetMaxLevelNum(), 2);
    const LevelEntity* one = levels->GetEntityByID(1);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->LevelID, 1u);
    EXPECT_EQ(one->StartWorldPos, Vec3(0, 0.8f, -7));
    EXPECT_EQ(one->LevelPrefName, "Level_1");
    EXPECT_EQ(one->StartDir, Vec3(0, 0, 1));
    EXPECT_EQ(one->LauncherCnt, 3);
    EXPECT_EQ(one->LauncherReboundCnt, 1);
    EXPECT_EQ(one->AimingLineMaxLength, 20.0f);
    // An empty cell reads as an empty list, not as an error.
    EXPECT_TRUE(one->SplitOffsetRange.empty());
    EXPECT_EQ(one->Stars, (std::vector<int32_t>{2, 1}));
    EXPECT_EQ(one->TargetPoses, (std::vector<Vec2>{{4, 2}}));
    const LevelEntity* two = levels->GetEntityByStageId(2);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->StartWorldPos, Vec3(1, 2, 0));
    EXPECT_EQ(two->StartDir, Vec3(0, 0, 0));
    EXPECT_EQ(two->AimingLineMaxLength, 24.5f);
    EXPECT_EQ(two->SplitOffsetRange, (std::vector<float>{-15, 15}));
    EXPECT_EQ(two->TargetPoses, (std::vector<Vec2>{{1, 2}, {4, 5}}));
    // The name comes back as a pointer that is null for an unknown level, as the next check shows.
    EXPECT_EQ(*levels->GetLevelPrefName(2), "Level_2");
    EXPECT_EQ(levels->GetLevelPrefName(3), nullptr);
    EXPECT_EQ(levels->GetEntityByStageId(3), nullptr);
}

TEST(LevelConfigTest, CountsRowsAndRebuildsItsIndexOnReload) {
    // The shared tail of a level row: with the two ids in front it makes eleven cells, the last
    // three of them empty lists.
    const std::string row = ",0|0|0,P,0|0|0,1,1,1,,,\n";
    TestData::MemoryTables tables;
    tables.Texts["Config/LevelConfig"] = "h\nh\n1,1" + row + "2,2" + row + "5,5" + row;
    const StaticDataReader reader = tables.Reader();
    LevelConfig levels;
    ASSERT_NE(levels.Init("LevelConfig.csv", &reader).ParseCfg(2), nullptr);
    EXPECT_EQ(levels.GetMaxLevelNum(), 3);  // rows, not the largest id
    ASSERT_NE(levels.GetEntityByStageId(5), nullptr);

    // The reader looks the text up anew at each load, so changing the map is enough for Reload to
    // see it.
    tables.Texts["Config/LevelConfig"] = "h\nh\n1,1" + row;
    levels.Reload();
    EXPECT_EQ(levels.GetMaxLevelNum(), 1);
    EXPECT_EQ(levels.GetEntityByStageId(5), nullptr);  // no stale index entry
    EXPECT_EQ(levels.GetLevelPrefName(2), nullptr);
}

// A level that cannot be read stays in the table with its Fault set and still counts in
// GetMaxLevelNum, so callers must look at Fault before using it. Its other fields go back to their
// defaults, including those read before the bad cell.
TEST(LevelConfigTest, ABadCellCostsItsLevelOnlyAndNamesItsPlace) {
    TestData::FixtureRoot root("broken");
    TestSupport::LogCapture log;
    const StaticDataReader reader;
    LevelConfig levels;
    ASSERT_NE(levels.Init("LevelConfig.csv", &reader).ParseCfg(2), nullptr);
    EXPECT_EQ(levels.GetMaxLevelNum(), 2);
    ASSERT_NE(levels.GetEntityByStageId(1), nullptr);
    EXPECT_EQ(levels.GetEntityByStageId(1)->Fault, "");
    // "0|0,8|-7": the decimal comma splits the cell, and the level name lands in StartDir.
    const LevelEntity* two = levels.GetEntityByStageId(2);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->Fault, "LevelConfig.csv line 4, column 5 \"Level_2\": \"Level_2\" is not a number");
    EXPECT_EQ(two->LevelPrefName, "") << "nothing half-read is kept";
    EXPECT_EQ(two->LauncherCnt, 0);
    EXPECT_TRUE(log.Contains(two->Fault + "; level 2 cannot be played", Engine::LogLevel::Error)) << log.Joined();
}

TEST(SceneObjectConfigTest, KindsByType) {
    Loaded<SceneObjectConfig> kinds("SceneObjectConfig.csv");
    EXPECT_EQ(*kinds->GetPath(SceneObjectType::LauncherObject), "Prefabs/Scene/LauncherObject");
    EXPECT_EQ(kinds->GetWidthByType(SceneObjectType::LauncherObject), 0.6f);
    EXPECT_EQ(kinds->GetWidthByType(SceneObjectType::GroundHole), 1.5f);
    EXPECT_EQ(kinds->GetWidthByType(SceneObjectType::Launcher), 0.0f);  // empty cell
    // An unknown type gives width 0, just like an empty cell; only the null path or entity tells
    // the two apart.
    EXPECT_EQ(kinds->GetWidthByType(static_cast<SceneObjectType>(9)), 0.0f);
    EXPECT_EQ(kinds->GetPath(static_cast<SceneObjectType>(9)), nullptr);
    const SceneObjectEntity* hole = kinds->GetEntityByType(SceneObjectType::GroundHole);
    ASSERT_NE(hole, nullptr);
    EXPECT_EQ(hole->ID, 3u);
    EXPECT_EQ(hole->Score, 10);
    EXPECT_EQ(hole->UnlockLevel, -1);
    EXPECT_EQ(kinds->GetEntityByType(SceneObjectType::GroundNoHole)->CdTime, 0.5f);

    using T = SceneObjectType;
    // The result grows with the level: GroundNoHole has joined at 2 and Launcher at 5. GroundHole,
    // with unlock level -1, is there from the start. A new kind takes its own place in the order
    // and is not put at the end.
    EXPECT_EQ(kinds->GetUnlockObjects(0), (std::vector<T>{T::LauncherObject, T::GroundHole}));
    EXPECT_EQ(kinds->GetUnlockObjects(2), (std::vector<T>{T::LauncherObject, T::GroundNoHole, T::GroundHole}));
    EXPECT_EQ(kinds->GetUnlockObjects(5), (std::vector<T>{T::LauncherObject, T::GroundNoHole, T::GroundHole, T::Launcher}));
}

// A point is (column, row): the row with id 3 has holes in columns 2 and 8, which gives {2, 3} and
// {8, 3}. Sorting makes the result independent of the order of lines in the file.
TEST(LevelPocketConfigTest, HolesByRowThenColumnWithRowZeroAtTheFarEdge) {
    Loaded<LevelPocketConfig> grid("Level/LevelPocket_1.csv", 1);
    // Written in the order 16, 3, 0, ...: points still come by row, then column.
    EXPECT_EQ(grid->TargetPoses, (std::vector<Vec2>{{0, 0}, {2, 3}, {8, 3}}));
    EXPECT_EQ(grid->DataDic.size(), 18u);  // row 17 loads but lies off the grid
    const LevelPocketEntity* row3 = grid->GetEntityByID(3);
    ASSERT_NE(row3, nullptr);
    EXPECT_EQ(row3->IsHoles, (std::array<bool, 9>{false, false, true, false, false, false, false, false, true}));
    // Row 0 is the far edge: its tiles lie at z = 8, row 16 at z = -8.
    for (const Vec2& p : grid->TargetPoses) {
        // Columns 0 to 8 are centred on x = 0, and z falls as the row grows: {2, 3} lies at (-2,
        // 0, 5).
        const Vec3 at(p.x - 4, 0, 8 - p.y);
        EXPECT_GE(at.x, -4.0f);
        EXPECT_LE(at.x, 4.0f);
    }
    EXPECT_EQ(Vec3(grid->TargetPoses[0].x - 4, 0, 8 - grid->TargetPoses[0].y), Vec3(-4, 0, 8));
}

// TargetPoses is derived from the rows, so it has to be emptied before each import, or the hole at
// column 1 of row 1 would appear twice.
TEST(LevelPocketConfigTest, AReloadDoesNotRepeatTheHoles) {
    TestData::MemoryTables tables;
    tables.Texts["Config/G"] = "h\nh\n1,0,1,0,0,0,0,0,0,0\n";
    const StaticDataReader reader = tables.Reader();
    LevelPocketConfig grid;
    grid.Init("G.csv", &reader).ParseCfg(2);
    grid.Reload();
    EXPECT_EQ(grid.TargetPoses, (std::vector<Vec2>{{1, 1}}));
}

// When a key is repeated, the later row wins and a warning is logged. An unknown key gives an
// empty text, so callers need no null check.
TEST(LanguageTextConfigTest, TextsByKey) {
    TestData::MemoryTables tables;
    tables.Texts["Config/L"] = "h\nh\n1,hello,Hi\\nthere\n2,bye,Bye\n3,hello,Again\n";
    const StaticDataReader reader = tables.Reader();
    LanguageTextConfig texts;
    TestSupport::LogCapture log;
    ASSERT_NE(texts.Init("L.csv", &reader).ParseCfg(2), nullptr);
    EXPECT_TRUE(log.Contains("LanguageText has repeat key:hello", Engine::LogLevel::Warning));
    EXPECT_EQ(texts.GetText("hello"), "Again");
    EXPECT_EQ(texts.GetText("bye"), "Bye");
    EXPECT_EQ(texts.GetText(""), "");
    EXPECT_EQ(texts.GetText("nope"), "");
    // Only a backslash followed by n becomes a line break. Backslashes have no escape of their
    // own: of two before an n, the first stays and the second goes with the n. A lone one at the
    // end is kept.
    EXPECT_EQ(LanguageTextConfig::PreprocessText("a\\nb\\\\n\\"), "a\nb\\\n\\");
    const LanguageTextEntity copy = texts.GetEntityByID(2)->Clone();
    EXPECT_EQ(copy.Key, "bye");
    EXPECT_EQ(copy.Text, "Bye");
    // Clears the texts; lookups afterwards act as for an unknown key.
    texts.UnInit();
    EXPECT_EQ(texts.GetText("bye"), "");
}

// Three ways to be rejected: too few cells, an id that does not parse and is reported as 0, and an
// empty key. Each costs only its own row, and the log repeats the row's cells so that it can be
// found in the file.
TEST(LanguageTextConfigTest, RowsWithoutAKeyAreRejected) {
    TestData::MemoryTables tables;
    tables.Texts["Config/L"] = "h\nh\n1,ok,Fine\n4\nx,k,t\n5,,empty key\n";
    const StaticDataReader reader = tables.Reader();
    LanguageTextConfig texts;
    TestSupport::LogCapture log;
    ASSERT_NE(texts.Init("L.csv", &reader).ParseCfg(2), nullptr);
    EXPECT_EQ(texts.DataDic.size(), 1u);
    EXPECT_EQ(texts.KV.size(), 1u);
    EXPECT_TRUE(log.Contains("LanguageText data eror:LanguageTextID=4, args count=1, args=4", Engine::LogLevel::Error))
        << log.Joined();
    EXPECT_TRUE(log.Contains("LanguageText data eror:LanguageTextID=0, args count=3, args=x,k,t"));
    EXPECT_TRUE(log.Contains("LanguageText data eror:LanguageTextID=5, args count=3, args=5,,empty key"));
}

}  // namespace
