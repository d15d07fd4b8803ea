/*
 * Runs start-up, the switches between game states, and the entry to and exit from a level. Init
 * works in a fixed order: tables, then GameDataMgr, which counts the level rows, then the pools,
 * then the entrance state. Work belonging to other layers goes through the callbacks in
 * m_Services, so these have to be set before Init. Leaving a level runs through LeaveLevel, which
 * BuildLevel also uses to clean up after a failed build.
 */
#include "game/core/GameMain.h"

#include "engine/core/Log.h"
#include "engine/core/StoredSettings.h"
#include "game/core/GameDataMgr.h"
#include "game/core/GameDebug.h"
#include "game/core/MsgDispather.h"
#include "game/core/MsgName.h"
#include "game/core/StartupError.h"
#include "game/data/StaticDataReader.h"

#include <exception>

using Common::GameDebug;

void GameMain::Init() {
    Singleton<GameMain>::Init();

    if (m_StaticData.IsInitialized()) {
        GameDebug::Log("GameMain.Init: static data already loaded");
    } else {
        LoadStartupTables();
    }

    GameDebug::Log("GameMain.Init: GameDataMgr.Init");
    GameDataMgr::Instance().Init();

    GameDebug::Log("GameMain.Init: preload pools");
    if (m_Services.PreloadPools) m_Services.PreloadPools();

    ChangeGameState(GAME_STATE::GAME_STATE_ENTRANCE, {});
}

void GameMain::LoadStartupTables() {
    GameDebug::Log("GameMain.Init: load start-up tables");
    std::vector<std::string> failures;
    try {
        if (m_Services.LoadStartupTables) {
            failures = m_Services.LoadStartupTables(m_StaticData);
        } else {
            m_StaticData.SetReader(std::make_unique<Common::Data::StaticDataReader>());
            failures = m_StaticData.LoadStartupTables();
        }
    } catch (const std::exception& e) {
        // A thrown error joins the list, so both kinds of failure end in the same StartupError.
        failures.emplace_back(e.what());
    }
    m_StaticData.MarkInitialized();
    if (failures.empty()) return;

    // Everything after this step needs the tables: stop here rather than fail later.
    std::string message = "Start-up tables failed to load:";
    for (const std::string& failure : failures) message += " " + failure + ";";
    // Each failure was appended with a semicolon, so the last one is turned into the closing full
    // stop: "a; b;" becomes "a; b.".
    message.back() = '.';
    Engine::Log::Fatal("=== " + message + " ===");
    throw StartupError(message);
}

void GameMain::ChangeGameState(GAME_STATE state, const std::any& param) {
    // The state starts as GAME_STATE_NULL, so the first request for the entrance gets past this
    // check.
    if (state == m_CurrentState) return;
    GameDebug::Log("GameMain.ChangeGameState: " + ToString(m_CurrentState) + " -> " + ToString(state));

    bool inGame = m_IsInGame;
    switch (state) {
        case GAME_STATE::GAME_STATE_ENTRANCE:
            if (m_Services.OpenView) m_Services.OpenView(UIViewFlag::ui_game_enter, param, UIViewType::panel);
            inGame = false;
            break;
        case GAME_STATE::GAME_STATE_GAMING:
            MsgDispather::Instance().Dispatcher(MsgName::GameStart, param);
            inGame = true;
            break;
        case GAME_STATE::GAME_STATE_PAUSING:
            if (m_Services.OpenView) m_Services.OpenView(UIViewFlag::ui_game_pause, param, UIViewType::panel);
            inGame = true;
            break;
        case GAME_STATE::GAME_STATE_RESULT:
            if (m_Services.OpenView) m_Services.OpenView(UIViewFlag::ui_game_result, param, UIViewType::panel);
            inGame = false;
            break;
        case GAME_STATE::GAME_STATE_NULL:
            break;
    }
    // Reached only when the callback above returned normally. If a view or listener throws, both
    // fields keep their old values and the same change can be requested again.
    m_IsInGame = inGame;
    m_CurrentState = state;
}

bool GameMain::BuildLevel(uint32_t levelId) {
    // Without a BuildLevel service the level counts as built.
    if (!m_Services.BuildLevel || m_Services.BuildLevel(levelId)) return true;
    LeaveLevel();
    return false;
}

bool GameMain::LeaveLevel() {
    GameDataMgr& data = GameDataMgr::Instance();
    // Won once the last hole is filled, result view or not: leaving must not lose it.
    const bool won = data.IsComplete;
    if (won) {
        Engine::StoredSettings& settings = Engine::StoredSettings::Instance();
        // Needs the id of the level just won as the current level, so it has to run before another
        // level is made current.
        data.StoreNextLevel(settings);
        settings.Save();
    }
    // Clears IsComplete, which is why the win was read beforehand. A second LeaveLevel then finds
    // no win and stores nothing, though ClearLevel is still called.
    data.Reset();
    if (m_Services.ClearLevel) m_Services.ClearLevel(data.CurrentLevelId());
    return won;
}
