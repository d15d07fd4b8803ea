/*
 * Tests the game data manager: current level, score, ids, and the level number kept in the
 * settings file. LoadLevels feeds a generated table through GameMain's static data and then calls
 * Init, so the manager counts rows the test chose. Progress makes a round trip: PickStoredLevel
 * reads the stored number, InitStageInfo makes it current, and StoreNextLevel writes the following
 * one. The manager is a singleton, so tests that reload levels per case destroy the singletons in
 * between.
 */
#include "engine/core/StoredSettings.h"
#include "game/core/ConstData.h"
#include "game/core/GameDataMgr.h"
#include "game/core/GameMain.h"
#include "game/core/SingletonMgr.h"
#include "game/data/StaticDataReader.h"
#include "tests/game/core/FreshSingletons.h"
#include "tests/support/LogCapture.h"

#include <rapidcheck/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

namespace {

using Common::Data::LevelEntity;
using Common::Data::StaticDataReader;

/// Game data over `levels` level rows (ids 1..n; level n has n balls), and stored settings
/// in a folder of its own that is gone afterwards.
class GameDataMgrTest : public FreshSingletons {
protected:
    // The folder carries the test's name, so different tests running side by side do not share
    // settings; it is emptied first in case an earlier run left files.
    GameDataMgrTest() : m_Folder(std::filesystem::temp_directory_path() / ("tumblepot-gamedata-" + TestName())) {
        std::filesystem::remove_all(m_Folder);
        m_Settings = std::make_unique<Engine::StoredSettings>(m_Folder);
    }
    ~GameDataMgrTest() override {
        // Lets go of the settings before their folder is deleted; the base class destroys the
        // singletons after this body.
        m_Settings.reset();
        std::filesystem::remove_all(m_Folder);
    }

    static std::string TestName() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        return std::string(info->name());
    }

    GameDataMgr& LoadLevels(int levels) {
        // Two header lines come before the data rows, and the level count does not include them.
        std::string text = "h\nh\n";
        for (int i = 1; i <= levels; ++i)
            text += Engine::Format("{0},{0},0|0|0,Level_{0},0|0|1,{0},1,20,,2|1,\n", i);
        m_Texts["Config/LevelConfig"] = text;
        // Gives a pointer to the text held in m_Texts, or null when no text has that path.
        auto reader = std::make_unique<StaticDataReader>([this](std::string_view path) -> const std::string* {
            auto it = m_Texts.find(path);
            return it == m_Texts.end() ? nullptr : &it->second;
        });
        // The table has to be in place before Init, which takes MaxStageNum from its rows. The
        // fixed seed makes the random picks repeat from run to run.
        GameMain::Instance().StaticData().InitConfig(std::move(reader));
        GameDataMgr& mgr = GameDataMgr::Instance();
        mgr.Init();
        mgr.SeedRandom(20261223);
        return mgr;
    }

    Engine::StoredSettings& Settings() { return *m_Settings; }

    std::filesystem::path m_Folder;
    std::unique_ptr<Engine::StoredSettings> m_Settings;
    std::map<std::string, std::string, std::less<>> m_Texts;
};

TEST_F(GameDataMgrTest, StartsEmptyAndRegisters) {
    GameDataMgr& mgr = GameDataMgr::Instance();
    EXPECT_EQ(mgr.SawLayerMax, 1);
    EXPECT_EQ(mgr.MaxStageNum, 0);
    EXPECT_EQ(mgr.CurrentLevelId(), 0u);
    EXPECT_EQ(mgr.CurrentLevelEntity(), nullptr);
    EXPECT_FALSE(mgr.IsComplete);
    mgr.IsComplete = true;
    SingletonMgr::Instance().ResetSingletons();  // registered: the registry's reset reaches it
    EXPECT_FALSE(mgr.IsComplete);
}

TEST_F(GameDataMgrTest, InitCountsTheLevelRows) {
    EXPECT_EQ(LoadLevels(4).MaxStageNum, 4);
}

TEST_F(GameDataMgrTest, InitStageInfoNotifiesBeforeTheRowChanges) {
    GameDataMgr& mgr = LoadLevels(5);
    mgr.InitStageInfo(2);
    std::vector<std::pair<int32_t, int32_t>> seen;  // (level, LauncherCnt of the row seen then)
    mgr.LevelIdUpdateEvt += [&](int32_t level) {
        const LevelEntity* row = mgr.CurrentLevelEntity();
        seen.emplace_back(level, row ? row->LauncherCnt : -1);
    };
    // The handler was added after level 2 was set, so it gets one call: the new id 5, with the row
    // of level 2 still in place.
    mgr.InitStageInfo(5);
    EXPECT_EQ(seen, (std::vector<std::pair<int32_t, int32_t>>{{5, 2}}));
    ASSERT_NE(mgr.CurrentLevelEntity(), nullptr);
    EXPECT_EQ(mgr.CurrentLevelEntity()->LauncherCnt, 5);

    mgr.SetCurrentLevelId(3);  // the row stays
    EXPECT_EQ(seen.back(), (std::pair<int32_t, int32_t>{3, 5}));
    EXPECT_EQ(mgr.CurrentLevelEntity()->LevelID, 5u);

    mgr.InitStageInfo(9);  // no such row
    EXPECT_EQ(mgr.CurrentLevelId(), 9u);
    EXPECT_EQ(mgr.CurrentLevelEntity(), nullptr);
}

TEST_F(GameDataMgrTest, ResetStartsTheLevelAfreshButKeepsTheLevel) {
    GameDataMgr& mgr = LoadLevels(3);
    mgr.InitStageInfo(3);
    mgr.IsComplete = true;
    mgr.UpdateScore(4);
    // TraceNum is static and not part of the instance, so Reset has to clear it explicitly.
    GameDataMgr::TraceNum = 7;
    EXPECT_EQ(mgr.Uid(), 0u);
    EXPECT_EQ(mgr.Uid(), 1u);
    mgr.Reset();
    EXPECT_FALSE(mgr.IsComplete);
    EXPECT_EQ(mgr.Score(), 0);
    EXPECT_EQ(GameDataMgr::TraceNum, 0);
    EXPECT_EQ(mgr.CurrentLevelId(), 3u);
    EXPECT_NE(mgr.CurrentLevelEntity(), nullptr);
    EXPECT_EQ(mgr.MaxStageNum, 3);
    // Uid hands out the number and then counts up, so ids are unique only between two resets.
    EXPECT_EQ(mgr.Uid(), 0u);
    EXPECT_EQ(mgr.Uid(), 1u);
    EXPECT_EQ(mgr.Uid(), 2u);
}

TEST_F(GameDataMgrTest, ScoreDoublesWhileBurning) {
    GameDataMgr& mgr = GameDataMgr::Instance();
    std::vector<int32_t> totals;
    mgr.ScoreUpdateEvt += [&](int32_t total) { totals.push_back(total); };
    mgr.IsBurning = true;
    // Doubling applies as points are added, so 10 counts 20, while the 3 after burning counts once
    // and the earlier total stands. Subscribers get the total, not the gain.
    mgr.UpdateScore(10);
    mgr.IsBurning = false;
    mgr.UpdateScore(3);
    EXPECT_EQ(totals, (std::vector<int32_t>{20, 23}));
    EXPECT_EQ(mgr.Score(), 23);
}

TEST_F(GameDataMgrTest, AimingLinePointsReachTheSubscribers) {
    GameDataMgr& mgr = GameDataMgr::Instance();
    std::vector<std::size_t> sizes;
    mgr.UpdateAiningLineEvt += [&](const std::vector<Engine::Vec3>& points) { sizes.push_back(points.size()); };
    mgr.BuildUIAimingLine({{1, 2, 3}, {4, 5, 6}});
    mgr.BuildUIAimingLine({});
    EXPECT_EQ(sizes, (std::vector<std::size_t>{2, 0}));
}

TEST_F(GameDataMgrTest, FirstStartStoresOneAndPlaysLevelOne) {
    GameDataMgr& mgr = LoadLevels(3);
    EXPECT_FALSE(Settings().HasKey(ConstData::StageID));
    // With no stored number the pick also writes: 1 is stored and returned.
    EXPECT_EQ(mgr.PickStoredLevel(Settings()), 1u);
    EXPECT_EQ(Settings().GetInt(ConstData::StageID), 1);
}

TEST_F(GameDataMgrTest, CompletingStoresTheNextLevelAndFailingStoresNothing) {
    GameDataMgr& mgr = LoadLevels(5);
    mgr.InitStageInfo(mgr.PickStoredLevel(Settings()));
    for (uint32_t level = 1; level <= 3; ++level) {
        EXPECT_EQ(mgr.CurrentLevelId(), level);
        // Stores the current level plus one but leaves the current level alone; the next line
        // moves on to it.
        mgr.StoreNextLevel(Settings());  // completed
        mgr.InitStageInfo(mgr.PickStoredLevel(Settings()));
    }
    EXPECT_EQ(Settings().GetInt(ConstData::StageID), 4);
    // Level 4 failed: nothing is stored, the enter view replays CurrentLevelId.
    EXPECT_EQ(mgr.CurrentLevelId(), 4u);
    EXPECT_EQ(mgr.PickStoredLevel(Settings()), 4u);

    // Progress survives the process: a new settings object reads the saved file.
    ASSERT_TRUE(Settings().Save());
    Engine::StoredSettings again(m_Folder);
    EXPECT_EQ(again.GetInt(ConstData::StageID), 4);
}

TEST_F(GameDataMgrTest, StoredValuesAreClampedToLevelsThatExist) {
    struct Case {
        int stored;
        bool random;  // false: exactly `stored`
        uint32_t level;
    };
    // With 4 levels, 1 to 4 are taken as they are, 0 and below become 1, and 5 and above mean a
    // random level. The level column is not used for the random rows.
    const Case cases[] = {
        {1, false, 1}, {4, false, 4}, {0, false, 1}, {-7, false, 1}, {5, true, 0}, {6, true, 0}, {1000000, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        GameDataMgr& mgr = LoadLevels(4);
        Settings().SetInt(ConstData::StageID, c.stored);
        for (int draw = 0; draw < 50; ++draw) {
            const uint32_t level = mgr.PickStoredLevel(Settings());
            if (c.random) {
                EXPECT_GE(level, 1u);
                EXPECT_LE(level, 4u);
            } else {
                EXPECT_EQ(level, c.level);
            }
        }
        EXPECT_EQ(Settings().GetInt(ConstData::StageID), c.stored);  // reading changes nothing stored
        // The next case needs a fresh manager; mgr is invalid from here.
        SingletonRegistry::DestroyAllForTests();
    }
}

TEST_F(GameDataMgrTest, AfterTheLastLevelEveryLevelIsEquallyLikely) {
    GameDataMgr& mgr = LoadLevels(20);
    mgr.InitStageInfo(20);
    // Finishing the last level stores 21, a level that does not exist, and that is what switches
    // the picks to random.
    mgr.StoreNextLevel(Settings());
    EXPECT_EQ(Settings().GetInt(ConstData::StageID), 21);
    std::map<uint32_t, int> counts;
    const int draws = 20000;
    for (int i = 0; i < draws; ++i) ++counts[mgr.PickStoredLevel(Settings())];
    ASSERT_EQ(counts.size(), 20u);
    EXPECT_EQ(counts.begin()->first, 1u);
    EXPECT_EQ(counts.rbegin()->first, 20u);
    for (const auto& [level, n] : counts) {
        SCOPED_TRACE(level);
        EXPECT_NEAR(n, draws / 20, 150);  // about 5 standard deviations
    }
}

TEST_F(GameDataMgrTest, StoredProgressReadsFromEveryWholeNumberFormAndNeverGoesBack) {
    struct Case {
        const char* file;  // settings.json before the game starts
        uint32_t picked;   // the level the enter view plays
        uint32_t won;      // the level then completed (as by --level)
        int stored;        // "StageID" afterwards
    };
    // A whole number counts in any form, 12, 12.0 or "12"; 12.5, a word or true falls back to
    // level 1. Afterwards the larger of the old number and won + 1 is stored: 20 stays 20 after
    // level 1, 4 becomes 8 after level 7.
    const Case cases[] = {
        {"{\"StageID\": 12, \"Music\": true}", 12, 12, 13},
        {"{\"StageID\": 12.0}", 12, 12, 13},
        {"{\"StageID\": \"12\"}", 12, 12, 13},
        {"{\"StageID\": 20}", 20, 1, 20},
        {"{\"StageID\": \"20\"}", 20, 3, 20},
        {"{\"StageID\": 4}", 4, 7, 8},
        {"{\"StageID\": 12.5}", 1, 1, 2},
        {"{\"StageID\": \"twelve\"}", 1, 1, 2},
        {"{\"StageID\": true}", 1, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // The old object goes before the file is written and the new one comes after, so it starts
        // from c.file. The ofstream is a temporary and closes at the end of its statement.
        m_Settings.reset();
        std::filesystem::create_directories(m_Folder);
        std::ofstream(m_Folder / "settings.json") << c.file;
        TestSupport::LogCapture log;
        m_Settings = std::make_unique<Engine::StoredSettings>(m_Folder);
        GameDataMgr& mgr = LoadLevels(30);
        EXPECT_EQ(mgr.PickStoredLevel(Settings()), c.picked);
        // In this table 1 is picked just for the values that cannot be read; a row with a valid 1
        // would need a different condition.
        if (c.picked == 1) {
            EXPECT_TRUE(log.Contains("StageID", Engine::LogLevel::Warning)) << log.Joined();
        }
        mgr.InitStageInfo(c.won);
        mgr.StoreNextLevel(Settings());
        ASSERT_TRUE(Settings().Save());
        ASSERT_TRUE(Settings().Flush());
        EXPECT_EQ(Engine::StoredSettings(m_Folder).GetInt(ConstData::StageID), c.stored);
        SingletonRegistry::DestroyAllForTests();
    }
}

RC_GTEST_FIXTURE_PROP(GameDataMgrTest, LevelResultsAndChosenLevelsNeverLowerTheProgress, ()) {
    // Clears singletons and settings itself, so that one generated run cannot pass its progress to
    // the next.
    SingletonRegistry::DestroyAllForTests();
    Settings().DeleteAll();
    GameDataMgr& mgr = LoadLevels(20);
    mgr.InitStageInfo(mgr.PickStoredLevel(Settings()));
    int highest = Settings().GetInt(ConstData::StageID);
    // inRange leaves out its upper end: 1 to 59 steps, actions 0 to 3, levels 1 to 20.
    const int steps = *rc::gen::inRange(1, 60);
    for (int step = 0; step < steps; ++step) {
        switch (*rc::gen::inRange(0, 4)) {
            case 0:  // the level is completed, then the enter view picks the next
                mgr.StoreNextLevel(Settings());
                mgr.InitStageInfo(mgr.PickStoredLevel(Settings()));
                break;
            case 1:  // the level is failed and replayed
                break;
            case 2:  // a run of a chosen level, as --level N
                mgr.InitStageInfo(static_cast<uint32_t>(*rc::gen::inRange(1, 21)));
                break;
            default:  // a new start from the stored progress
                mgr.InitStageInfo(mgr.PickStoredLevel(Settings()));
                break;
        }
        const int stored = Settings().GetInt(ConstData::StageID);
        // Once 21 is stored, random levels come up; completing level 3 then would give 4, and the
        // stored 21 must stand.
        RC_ASSERT(stored >= highest);
        highest = stored;
    }
}

TEST_F(GameDataMgrTest, NoLevelsGiveNoLevel) {
    GameDataMgr& mgr = LoadLevels(0);
    // Level ids start at 1, so 0 can stand for no level.
    EXPECT_EQ(mgr.PickStoredLevel(Settings()), 0u);
}

}  // namespace
