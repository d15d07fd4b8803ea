/*
 * Drives GameMain through its state changes and its start-up, and checks what it asks of the
 * outside and in which order. The fixture installs fake services that write into a shared record,
 * and can add a GameStart listener that writes into the same record, so calls of different kinds
 * can be compared as one sequence. The state tests set up a starting state and then check the
 * view, the message and the stored values after one change. The start-up tests run Init with
 * working, failing or no services and check how far it gets.
 */
#include "engine/core/Resources.h"
#include "game/core/GameDataMgr.h"
#include "game/core/GameMain.h"
#include "game/core/MsgDispather.h"
#include "game/core/MsgName.h"
#include "game/core/ResultInfo.h"
#include "game/core/StartupError.h"
#include "tests/game/core/FreshSingletons.h"
#include "tests/support/LogCapture.h"

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using S = GAME_STATE;

/// Everything GameMain asked of the layers above, in order.
struct Calls {
    // One opened view, together with the state and flag GameMain held at that moment, which shows
    // whether the view opened before or after the new values were stored.
    struct View {
        UIViewFlag flag;
        std::any param;
        UIViewType type;
        S stateWhileOpening;
        bool inGameWhileOpening;
    };
    // Tables, pools, views and GameStart all append here, so their order relative to each other
    // can be checked.
    std::vector<std::string> order;
    std::vector<View> views;
    std::vector<std::any> gameStarts;
    // What the fake loader returns; an empty list means that the load succeeded.
    std::vector<std::string> tableFailures;
    // Makes the fake loader throw instead of returning tableFailures.
    bool tablesThrow = false;
};

class GameMainTest : public FreshSingletons {
protected:
    // Looks the instance up on each call, so it still works after DestroyAllForTests, where a kept
    // reference would point at a destroyed object.
    GameMain& Main() { return GameMain::Instance(); }

    // Must be called again after DestroyAllForTests, because a fresh GameMain has none of these
    // fakes. The lambdas capture the fixture and not the record's contents, so assigning a new
    // value to m_Calls keeps them working.
    void InstallServices() {
        GameServices services;
        services.LoadStartupTables = [this](Common::Data::StaticData& data) {
            // The loader has to fill GameMain's own data object, not a copy.
            EXPECT_EQ(&data, &Main().StaticData());
            // Recorded before the throw, so a failed load still shows up in the order.
            m_Calls.order.push_back("tables");
            if (m_Calls.tablesThrow) throw std::runtime_error("LevelConfig.csv: row 3 has too few cells");
            return m_Calls.tableFailures;
        };
        services.PreloadPools = [this] { m_Calls.order.push_back("pools"); };
        services.OpenView = [this](UIViewFlag flag, const std::any& param, UIViewType type) {
            m_Calls.order.push_back("view " + ToString(flag));
            m_Calls.views.push_back({flag, param, type, Main().CurrentState(), Main().IsInGame()});
        };
        Main().SetServices(std::move(services));
    }

    // Writes down the current state at the time of the message; in a correct change that is still
    // the old state.
    void ListenToGameStart() {
        MsgDispather::Instance().RegistMsg(MsgName::GameStart, [this](const std::any& param) {
            m_Calls.order.push_back("GameStart in " + ToString(Main().CurrentState()));
            m_Calls.gameStarts.push_back(param);
        });
    }

    Calls m_Calls;
};

TEST_F(GameMainTest, StartsEmptyAndOutOfTheGame) {
    EXPECT_EQ(Main().CurrentState(), S::GAME_STATE_NULL);
    EXPECT_FALSE(Main().IsInGame());
    EXPECT_FALSE(Main().StaticData().IsInitialized());
}

TEST_F(GameMainTest, ChangeGameStateTable) {
    // One row: the state and flag before the change, then the view, the number of GameStart
    // messages and the values expected after it.
    struct Case {
        S from;
        S to;
        bool inGameBefore;
        std::optional<UIViewFlag> view;  // none: no view opened
        int gameStarts;
        bool inGameAfter;
        S stateAfter;
    };
    // inGameBefore is mostly the opposite of inGameAfter, so that a change that forgets to write
    // the flag fails. GAMING to PAUSING, for example, starts with false and must end with true. In
    // the rows that must not touch the flag, both values are equal.
    const std::vector<Case> cases = {
        {S::GAME_STATE_NULL, S::GAME_STATE_ENTRANCE, true, UIViewFlag::ui_game_enter, 0, false, S::GAME_STATE_ENTRANCE},
        {S::GAME_STATE_ENTRANCE, S::GAME_STATE_GAMING, false, std::nullopt, 1, true, S::GAME_STATE_GAMING},
        {S::GAME_STATE_GAMING, S::GAME_STATE_PAUSING, false, UIViewFlag::ui_game_pause, 0, true, S::GAME_STATE_PAUSING},
        {S::GAME_STATE_GAMING, S::GAME_STATE_RESULT, true, UIViewFlag::ui_game_result, 0, false, S::GAME_STATE_RESULT},
        {S::GAME_STATE_RESULT, S::GAME_STATE_ENTRANCE, true, UIViewFlag::ui_game_enter, 0, false, S::GAME_STATE_ENTRANCE},
        {S::GAME_STATE_PAUSING, S::GAME_STATE_GAMING, false, std::nullopt, 1, true, S::GAME_STATE_GAMING},
        // The same state again does nothing at all.
        {S::GAME_STATE_GAMING, S::GAME_STATE_GAMING, false, std::nullopt, 0, false, S::GAME_STATE_GAMING},
        {S::GAME_STATE_ENTRANCE, S::GAME_STATE_ENTRANCE, true, std::nullopt, 0, true, S::GAME_STATE_ENTRANCE},
        {S::GAME_STATE_RESULT, S::GAME_STATE_RESULT, true, std::nullopt, 0, true, S::GAME_STATE_RESULT},
        // NULL and unknown values only store the state; IsInGame keeps its value.
        {S::GAME_STATE_GAMING, S::GAME_STATE_NULL, true, std::nullopt, 0, true, S::GAME_STATE_NULL},
        {S::GAME_STATE_ENTRANCE, S::GAME_STATE_NULL, true, std::nullopt, 0, true, S::GAME_STATE_NULL},
        {S::GAME_STATE_GAMING, static_cast<S>(7), false, std::nullopt, 0, false, static_cast<S>(7)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.from) + " -> " + ToString(c.to));
        // Each row starts from new singletons, so no listener, service or state of the previous
        // row is left.
        SingletonRegistry::DestroyAllForTests();
        m_Calls = {};
        // Brings GameMain into the starting state before the fakes and the listener are installed,
        // so this first change leaves nothing in the record.
        Main().ChangeGameState(c.from, {});
        // The change above may have set the flag itself, as entering GAMING does, so the row's
        // value is forced afterwards.
        Main().SetIsInGame(c.inGameBefore);
        InstallServices();
        ListenToGameStart();

        const std::any param = std::string("param");
        Main().ChangeGameState(c.to, param);

        EXPECT_EQ(Main().CurrentState(), c.stateAfter);
        EXPECT_EQ(Main().IsInGame(), c.inGameAfter);
        // An assertion and not an expectation, because views[0] is read below.
        ASSERT_EQ(m_Calls.views.size(), c.view ? 1u : 0u);
        if (c.view) {
            EXPECT_EQ(m_Calls.views[0].flag, *c.view);
            EXPECT_EQ(m_Calls.views[0].type, UIViewType::panel);
            EXPECT_EQ(std::any_cast<std::string>(m_Calls.views[0].param), "param");
            // The store comes last: the opening view still sees the old values.
            EXPECT_EQ(m_Calls.views[0].stateWhileOpening, c.from);
            EXPECT_EQ(m_Calls.views[0].inGameWhileOpening, c.inGameBefore);
        }
        // Zero for the rows that stay in GAMING: the same state again sends no second GameStart.
        ASSERT_EQ(m_Calls.gameStarts.size(), static_cast<std::size_t>(c.gameStarts));
        if (c.gameStarts) {
            EXPECT_EQ(std::any_cast<std::string>(m_Calls.gameStarts[0]), "param");
            // Entering GAMING opens no view, so the message is the first entry, and it still
            // reports the old state.
            EXPECT_EQ(m_Calls.order[0], "GameStart in " + ToString(c.from));
        }
    }
}

TEST_F(GameMainTest, ParamsOfTheGameReachTheViewsUnchanged) {
    InstallServices();
    // GAMING opens no view, so views[0] below belongs to RESULT and views[1] to ENTRANCE.
    Main().ChangeGameState(S::GAME_STATE_GAMING, {});
    Main().ChangeGameState(S::GAME_STATE_RESULT, UI::ResultInfo{true, 2});
    Main().ChangeGameState(S::GAME_STATE_ENTRANCE, true);
    ASSERT_EQ(m_Calls.views.size(), 2u);
    // Casting to a reference reads the stored object in place; any other stored type would throw
    // std::bad_any_cast and fail the test.
    const auto& result = std::any_cast<const UI::ResultInfo&>(m_Calls.views[0].param);
    EXPECT_TRUE(result.IsComplete);
    EXPECT_EQ(result.LauncherCnt, 2);
    EXPECT_TRUE(std::any_cast<bool>(m_Calls.views[1].param));
}

TEST_F(GameMainTest, ErrorFromAGameStartListenerLeavesTheStateAlone) {
    MsgDispather::Instance().RegistMsg(MsgName::GameStart, +[](const std::any&) { throw std::runtime_error("no"); });
    Main().ChangeGameState(S::GAME_STATE_ENTRANCE, {});
    // The message goes out before the new values are stored, so an exception from a listener
    // leaves ChangeGameState with ENTRANCE and false still in place.
    EXPECT_THROW(Main().ChangeGameState(S::GAME_STATE_GAMING, {}), std::runtime_error);
    EXPECT_EQ(Main().CurrentState(), S::GAME_STATE_ENTRANCE);
    EXPECT_FALSE(Main().IsInGame());
}

TEST_F(GameMainTest, InitRunsTheStartUpInOrder) {
    InstallServices();
    ListenToGameStart();
    // The step lines collected below are only written while debug logging is on.
    Common::GameDebug::SetEnabled(true);
    TestSupport::LogCapture log;
    Main().Init();

    // The listener is installed too, so this also shows that start-up sends no GameStart.
    EXPECT_EQ(m_Calls.order, (std::vector<std::string>{"tables", "pools", "view ui_game_enter"}));
    ASSERT_EQ(m_Calls.views.size(), 1u);
    // Init has nothing to hand to the entrance view, so its parameter is an empty std::any.
    EXPECT_FALSE(m_Calls.views[0].param.has_value());
    EXPECT_EQ(m_Calls.views[0].stateWhileOpening, S::GAME_STATE_NULL);
    EXPECT_EQ(Main().CurrentState(), S::GAME_STATE_ENTRANCE);
    EXPECT_FALSE(Main().IsInGame());
    EXPECT_TRUE(Main().StaticData().IsInitialized());

    // The verbose log tells the same order, game data between tables and pools.
    std::vector<std::string> steps;
    // Keeps GameMain's own lines and drops whatever else was logged during start-up.
    for (const auto& line : log.Lines())
        if (line.Text.starts_with("GameMain.")) steps.push_back(line.Text);
    EXPECT_EQ(steps, (std::vector<std::string>{
                         "GameMain.Init: load start-up tables",
                         "GameMain.Init: GameDataMgr.Init",
                         "GameMain.Init: preload pools",
                         "GameMain.ChangeGameState: GAME_STATE_NULL -> GAME_STATE_ENTRANCE",
                     }));
}

// With no services set, Init falls back to reading the real table files, so this test depends on
// the resources being found under the current root.
TEST_F(GameMainTest, InitWithoutServicesLoadsTheShippedTables) {
    Main().Init();
    EXPECT_EQ(Main().CurrentState(), S::GAME_STATE_ENTRANCE);
    EXPECT_TRUE(Main().StaticData().IsInitialized());
    // Asserted because the last check dereferences it; the other two tables are only compared with
    // null.
    ASSERT_NE(Main().StaticData().LevelCfg(), nullptr);
    EXPECT_NE(Main().StaticData().GameCfg(), nullptr);
    EXPECT_NE(Main().StaticData().SceneObjectCfg(), nullptr);
    // Shows that the game data was initialised after the tables, since its stage limit comes from
    // the level table.
    EXPECT_EQ(GameDataMgr::Instance().MaxStageNum, Main().StaticData().LevelCfg()->GetMaxLevelNum());
}

TEST_F(GameMainTest, InitWithoutTablesStopsWithTheirNames) {
    const std::filesystem::path previous = Engine::Resources::Root();
    // A folder next to this source file that is expected not to exist, so each of the three tables
    // fails to be read.
    Engine::Resources::SetRoot(std::filesystem::path(__FILE__).parent_path() / "no-such-resources");
    TestSupport::LogCapture log;
    try {
        Main().Init();
        // Reached only if Init returns normally; without it, a start-up that ignored the missing
        // tables would pass this block.
        ADD_FAILURE() << "Init went on";
    } catch (const StartupError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Start-up tables failed to load: GameConfig.csv could not be read; LevelConfig.csv could not be "
                  "read; SceneObjectConfig.csv could not be read.");
    }
    // The root is static state, so it is put back for the tests that follow.
    Engine::Resources::SetRoot(previous);
    EXPECT_TRUE(log.Contains("=== Start-up tables failed to load:", Engine::LogLevel::Fatal)) << log.Joined();
    EXPECT_EQ(Main().CurrentState(), S::GAME_STATE_NULL);
}

TEST_F(GameMainTest, AlreadyInitialisedStaticDataIsNotLoadedAgain) {
    InstallServices();
    // Marking the data by hand skips only the table load; pools and the entrance view still
    // follow.
    Main().StaticData().MarkInitialized();
    Main().Init();
    EXPECT_EQ(m_Calls.order, (std::vector<std::string>{"pools", "view ui_game_enter"}));
}

TEST_F(GameMainTest, FailedStartUpLoadStopsInitWithAClearMessage) {
    struct Case {
        const char* name;
        std::vector<std::string> failures;
        bool throws;
        std::string message;
    };
    // The message is a fixed prefix, the failures joined by "; " and one closing full stop. If the
    // loader throws, the text of its exception takes the place of the list, as in the last row.
    const std::vector<Case> cases = {
        {"one table missing", {"GameConfig.csv not found"}, false,
         "Start-up tables failed to load: GameConfig.csv not found."},
        {"two tables missing", {"GameConfig.csv not found", "SceneObjectConfig.csv not found"}, false,
         "Start-up tables failed to load: GameConfig.csv not found; SceneObjectConfig.csv not found."},
        {"loader error", {}, true, "Start-up tables failed to load: LevelConfig.csv: row 3 has too few cells."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SingletonRegistry::DestroyAllForTests();
        m_Calls = {};
        // Set after the record was cleared, since clearing it also resets these two fields.
        m_Calls.tableFailures = c.failures;
        m_Calls.tablesThrow = c.throws;
        InstallServices();
        TestSupport::LogCapture log;
        try {
            Main().Init();
            ADD_FAILURE() << "Init went on";
        } catch (const StartupError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
        // The log carries the same text as the exception, framed by "===".
        EXPECT_TRUE(log.Contains("=== " + c.message + " ===", Engine::LogLevel::Error)) << log.Joined();
        EXPECT_EQ(m_Calls.order, (std::vector<std::string>{"tables"}));  // nothing after the loads
        EXPECT_EQ(Main().CurrentState(), S::GAME_STATE_NULL);
        // The data counts as initialised even though the load failed, which is the mark that makes
        // Init pass over the loader.
        EXPECT_TRUE(Main().StaticData().IsInitialized());  // no retry
    }
}

}  // namespace
