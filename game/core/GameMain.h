#pragma once

#include "game/core/GAME_STATE.h"
#include "game/core/GameServices.h"
#include "game/core/Singleton.h"
#include "game/data/StaticData.h"

#include <any>
#include <cstdint>

/// Owns the static data root and the game state machine.
class GameMain : public Singleton<GameMain> {
public:
    /// Start-up, once, from AppMain's first frame: loads the start-up tables unless the
    /// static data is already initialised, GameDataMgr.Init, preloads the pools, then enters
    /// GAME_STATE_ENTRANCE. Throws StartupError (already logged) when a start-up table failed
    /// to load; nothing after the loads runs then.
    void Init() override;

    /// Switches to `state`; a request for the current state does nothing. Entering
    /// ENTRANCE, PAUSING or RESULT opens that view with `param`; entering GAMING broadcasts
    /// GameStart with `param`. IsInGame and the state are stored last, so listeners and
    /// opening views still read the previous values.
    void ChangeGameState(GAME_STATE state, const std::any& param);

    /// Builds level `levelId` (the current level) for play. A level that cannot be built
    /// whole is left at once (LeaveLevel), so nothing of it stays in the scene or on the bus.
    bool BuildLevel(uint32_t levelId);
    /// The one way out of the current level, whoever leaves it (the pause view's exit, the
    /// result view, a failed build, another level chosen): a completed level's win is stored
    /// first ("StageID" = level + 1), then the level's values are reset and everything it
    /// put in the scene is removed. True when the level had been won.
    bool LeaveLevel();

    GAME_STATE CurrentState() const { return m_CurrentState; }
    /// True while the state is GAMING or PAUSING.
    bool IsInGame() const { return m_IsInGame; }
    void SetIsInGame(bool inGame) { m_IsInGame = inGame; }

    /// Every table of the game is reached through here.
    Common::Data::StaticData& StaticData() { return m_StaticData; }
    const Common::Data::StaticData& StaticData() const { return m_StaticData; }

    /// The seams to the layers above; set before Init.
    void SetServices(GameServices services) { m_Services = std::move(services); }

private:
    void LoadStartupTables();

    Common::Data::StaticData m_StaticData;
    bool m_IsInGame = false;
    GAME_STATE m_CurrentState = GAME_STATE::GAME_STATE_NULL;
    GameServices m_Services;
};
