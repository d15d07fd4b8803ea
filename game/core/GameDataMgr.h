#pragma once

#include "game/core/Singleton.h"

/// What the game knows about the game in progress. For now only its place in start-up and
/// in SingletonMgr; the level data, progress and notifications join it with the tables.
class GameDataMgr : public Singleton<GameDataMgr> {
public:
    GameDataMgr();

    /// Start-up step: records the number of levels.
    void Init() override;
    /// Starts a level's per-level values afresh.
    void Reset() override;
};
