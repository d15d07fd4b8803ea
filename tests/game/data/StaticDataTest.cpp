/*
 * Loads the settings, levels and object kinds through InitConfig and checks what is left when some
 * of them are bad. InitConfig takes over a reader and returns the failures that stop start-up as a
 * list of texts, while faults limited to one level go to the log and the level's entity. Grids
 * come later, one level at a time, and depend on InitConfig having run. The last test goes through
 * the real tables and compares each level with its grid.
 */
#include "game/data/StaticData.h"
#include "tests/game/data/DataFixtures.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace Common::Data;
using Strings = std::vector<std::string>;

// Hands out a new reader per call because InitConfig takes over the one it is given. The tests
// choose what it reads by setting up a FixtureRoot first.
std::unique_ptr<IStaticDataReader> ResourcesReader() { return std::make_unique<StaticDataReader>(); }

TEST(StaticDataTest, GoodTablesLoadInOrder) {
    TestData::FixtureRoot root("good");
    TestSupport::LogCapture log;
    StaticData data;
    EXPECT_EQ(data.InitConfig(ResourcesReader()), Strings{});
    EXPECT_TRUE(data.IsInitialized());
    ASSERT_NE(data.GameCfg(), nullptr);
    ASSERT_NE(data.LevelCfg(), nullptr);
    ASSERT_NE(data.SceneObjectCfg(), nullptr);
    // InitConfig leaves the grid unset; ReadLevelPocketInfo loads it for a single level.
    EXPECT_EQ(data.LevelPocketCfg(), nullptr);
    EXPECT_EQ(data.LevelCfg()->GetMaxLevelNum(), 2);

    Strings loads;
    // The prefix is 24 characters long, so what is left after it is the resource path.
    for (const auto& line : log.Lines())
        if (line.Text.starts_with("[STATICDATA] Load file: ")) loads.push_back(line.Text.substr(24));
    EXPECT_EQ(loads, (Strings{"Config/GameConfig", "Config/LevelConfig", "Config/SceneObjectConfig"}));

    // Once initialised, a second InitConfig loads nothing.
    log.Clear();
    EXPECT_EQ(data.InitConfig(ResourcesReader()), Strings{});
    EXPECT_FALSE(log.Contains("[STATICDATA] Load file"));
}

TEST(StaticDataTest, EachTableLoadsOnItsOwn) {
    // Settings miss ids 9 and 12, a level has a broken cell; the levels (one of them marked as
    // not playable) and the kinds (BOM, CRLF, trailing empty line) still load.
    TestData::FixtureRoot root("broken");
    TestSupport::LogCapture log;
    StaticData data;
    const Strings failures = data.InitConfig(ResourcesReader());
    // Level 2 is broken as well, yet it is not listed here: its row is kept with Fault set and
    // logged, and it still counts towards the maximum of 2.
    EXPECT_EQ(failures, (Strings{
                            "GameConfig.csv: required setting ids missing: 9 (SplitAngle), 12 (SpeedDownTimeByWall)",
                        }));
    EXPECT_EQ(data.GameCfg(), nullptr);
    ASSERT_NE(data.LevelCfg(), nullptr);
    EXPECT_EQ(data.LevelCfg()->GetMaxLevelNum(), 2);
    EXPECT_TRUE(data.LevelCfg()->GetEntityByID(1)->Fault.empty());
    EXPECT_FALSE(data.LevelCfg()->GetEntityByID(2)->Fault.empty());
    ASSERT_NE(data.SceneObjectCfg(), nullptr);
    EXPECT_EQ(data.SceneObjectCfg()->DataDic.size(), 3u);
    // Initialised means that the load has run, not that it went well: GameCfg is null here.
    EXPECT_TRUE(data.IsInitialized());
    for (const std::string& f : failures) EXPECT_TRUE(log.Contains(f, Engine::LogLevel::Error)) << f;
    EXPECT_TRUE(log.Contains("LevelConfig.csv line 4, column 5 \"Level_2\": \"Level_2\" is not a number; level 2 "
                             "cannot be played",
                             Engine::LogLevel::Error))
        << log.Joined();
}

TEST(StaticDataTest, MissingAndIncompleteTablesAreReported) {
    // Starts at the comma after LevelID, so "1,2" + levelRow makes a row with ID 1 and LevelID 2.
    const std::string levelRow = ",0|0|0,L,0|0|1,3,1,20,,,\n";
    const std::string kinds = "h\nh\n1,1,0,0,0,0,6,Prefabs/Scene/LauncherObject\n2,2,0,0,0,0,10,Prefabs/Scene/GroundNoHole\n";
    const std::string noTables[] = {"GameConfig.csv could not be read", "SceneObjectConfig.csv could not be read"};
    struct Case {
        const char* name;
        std::map<std::string, std::string, std::less<>> texts;
        Strings failures;
        const char* logged;  ///< an error told without stopping start-up, or null
    };
    // In the gap case two rows numbered 1 and 3 set the maximum to 2, so level 2 is sought and not
    // found, and level 3 lies beyond the end. In the last case a row fault also becomes a start-up
    // failure, because no playable level remains.
    const Case cases[] = {
        {"nothing at all", {}, {"GameConfig.csv could not be read", "LevelConfig.csv could not be read",
                                "SceneObjectConfig.csv could not be read"}, nullptr},
        {"no levels, a kind without its template",
         {{"Config/LevelConfig", "h\nh\n"}, {"Config/SceneObjectConfig", kinds + "3,3,0,0,0,0,10,\n"}},
         {"GameConfig.csv could not be read", "LevelConfig.csv has no levels",
          "SceneObjectConfig.csv has no template path for GroundHole (3)"},
         nullptr},
        // A gap or a bad row costs that level only.
        {"a gap in the level numbers",
         {{"Config/LevelConfig", "h\nh\n1,1" + levelRow + "3,3" + levelRow}},
         {noTables[0], noTables[1]},
         "LevelConfig.csv: level 2 is missing; progression plays levels 1 to 2 (the number of rows), so levels 3 to 3 "
         "can never be reached"},
        {"a row without a number",
         {{"Config/LevelConfig", "h\nh\n1,1" + levelRow + "x,2" + levelRow}},
         {noTables[0], noTables[1]},
         "LevelConfig.csv line 4, column 1 \"x\": levels are numbered from 1; the row is skipped"},
        {"level number and template number differ, no other level",
         {{"Config/LevelConfig", "h\nh\n1,2" + levelRow}},
         {noTables[0], noTables[1], "LevelConfig.csv has no level that can be played"},
         "LevelConfig.csv line 3, column 2 \"2\": LevelID must equal ID 1; level 1 cannot be played"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::LogCapture log;
        // Declared before data, so the texts outlive the reader that data receives.
        TestData::MemoryTables tables;
        tables.Texts = c.texts;
        StaticData data;
        // The failures are compared in load order: settings, levels, kinds.
        EXPECT_EQ(data.InitConfig(std::make_unique<StaticDataReader>(tables.Reader())), c.failures);
        if (c.logged) {
            EXPECT_TRUE(log.Contains(c.logged, Engine::LogLevel::Error)) << log.Joined();
        }
    }
}

TEST(StaticDataTest, LevelGrids) {
    TestData::FixtureRoot root("good");
    StaticData data;
    data.InitConfig(ResourcesReader());

    data.ReadLevelPocketInfo(1);
    ASSERT_NE(data.LevelPocketCfg(), nullptr);
    EXPECT_EQ(data.LevelPocketCfg()->CsvName(), "Level/LevelPocket_1.csv");
    EXPECT_EQ(data.LevelPocketCfg()->TargetPoses.size(), 3u);

    // A short row: logged with file and line, and the level has no grid at all.
    TestSupport::LogCapture log;
    data.ReadLevelPocketInfo(2);
    EXPECT_EQ(data.LevelPocketCfg(), nullptr);
    EXPECT_TRUE(log.Contains("=== Level/LevelPocket_2.csv line 7: the row has 4 cells, the table reads 10 ===",
                             Engine::LogLevel::Error))
        << log.Joined();

    // A grid is loaded again first: it was already null after the failed read, so the check for
    // the missing file would prove nothing.
    data.ReadLevelPocketInfo(1);
    ASSERT_NE(data.LevelPocketCfg(), nullptr);
    data.ReadLevelPocketInfo(42);  // no such file: the previous grid is dropped
    EXPECT_EQ(data.LevelPocketCfg(), nullptr);
}

TEST(StaticDataTest, TheShippedTablesLoad) {
    // No fixture root is set here, so the reader uses the default resource root. Many settings are
    // checked against a lower bound and not an exact value, which leaves room to tune them.
    StaticData data;
    // ASSERT, because the lines below dereference the tables.
    ASSERT_EQ(data.InitConfig(ResourcesReader()), Strings{});
    const Common::Data::GameConfig& cfg = *data.GameCfg();
    EXPECT_GT(cfg.LauncherForce, 0);
    EXPECT_GT(cfg.AimingLineCornerCnt, 1);
    EXPECT_GT(cfg.SplitLimitNum, 1);
    EXPECT_GT(cfg.SpeedDownTimeByWall, 0.0f);
    EXPECT_EQ(cfg.FlashPurpleAlphas.size(), 2u);
    EXPECT_EQ(cfg.FlashBlueAlphas.size(), 2u);

    const LevelConfig& levels = *data.LevelCfg();
    ASSERT_GE(levels.GetMaxLevelNum(), 3);
    for (uint32_t id = 1; id <= static_cast<uint32_t>(levels.GetMaxLevelNum()); ++id) {
        SCOPED_TRACE("level " + std::to_string(id));
        const LevelEntity* level = levels.GetEntityByID(id);
        // Ids must run without a gap from 1 to the maximum; a missing one ends the test before it
        // is dereferenced.
        ASSERT_NE(level, nullptr);
        EXPECT_FALSE(level->LevelPrefName.empty());
        EXPECT_GT(level->LauncherCnt, 0);
        EXPECT_GT(level->AimingLineMaxLength, 0.0f);
        data.ReadLevelPocketInfo(id);
        ASSERT_NE(data.LevelPocketCfg(), nullptr);
        const LevelPocketConfig& grid = *data.LevelPocketCfg();
        EXPECT_EQ(grid.DataDic.size(), 17u);
        EXPECT_FALSE(grid.TargetPoses.empty());
        // The level row's hole list agrees with its grid.
        EXPECT_EQ(level->TargetPoses, grid.TargetPoses);
        // The number of targets is bounded by the launches and the split limit: with LauncherCnt 3
        // and SplitLimitNum 4, a grid may have at most 12.
        EXPECT_LE(static_cast<int32_t>(grid.TargetPoses.size()), level->LauncherCnt * cfg.SplitLimitNum);
    }
    for (SceneObjectType type : {SceneObjectType::LauncherObject, SceneObjectType::GroundNoHole,
                                 SceneObjectType::GroundHole, SceneObjectType::Launcher})
        EXPECT_NE(data.SceneObjectCfg()->GetPath(type), nullptr);
}

}  // namespace
