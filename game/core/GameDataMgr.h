#pragma once

#include "engine/core/Event.h"
#include "engine/core/Vec3.h"
#include "game/core/Singleton.h"
#include "game/data/LevelEntity.h"

#include <cstdint>
#include <optional>
#include <random>
#include <vector>

namespace Engine {
class StoredSettings;
}

/// What the game knows about the game in progress: the current level and its row, the
/// number of levels, completion, score, and the stored next level ("StageID").
class GameDataMgr : public Singleton<GameDataMgr> {
public:
    using OnIntNumUpdate = Engine::Event<void(int32_t num)>;
    /// Screen points (x, y in pixels, z the depth); read them during the call only.
    using UpdateAiningLine = Engine::Event<void(const std::vector<Engine::Vec3>& points)>;

    inline static int32_t TraceNum = 0;
    inline static bool IsHitDoudou = false;
    int32_t EnergyMax = 0;
    int32_t SawLayerMax = 1;
    /// Doubles every score gain while true.
    bool IsBurning = false;
    bool CutGrass = false;
    /// The number of levels, set by Init.
    int32_t MaxStageNum = 0;
    /// The current level has been completed.
    bool IsComplete = false;

    OnIntNumUpdate ScoreUpdateEvt;
    OnIntNumUpdate LevelIdUpdateEvt;
    UpdateAiningLine UpdateAiningLineEvt;

    GameDataMgr();

    /// Start-up step: MaxStageNum = the number of level rows (0 without a level table).
    void Init() override;
    /// A level's values afresh: IsComplete, score, TraceNum and Uid; the level stays.
    void Reset() override;

    /// Makes `levelId` current: raises LevelIdUpdateEvt, then selects its row (none without one).
    void InitStageInfo(uint32_t levelId);
    uint32_t CurrentLevelId() const { return m_CurrLvlId; }
    /// Raises LevelIdUpdateEvt; the row is left alone.
    void SetCurrentLevelId(uint32_t levelId);
    const Common::Data::LevelEntity* CurrentLevelEntity() const;

    /// The per-level id counter: the first read after Reset gives 0.
    uint32_t Uid() { return m_Uid++; }
    /// Adds `score` (doubled while IsBurning) and raises ScoreUpdateEvt; the total saturates
    /// at the 32-bit bounds.
    void UpdateScore(int32_t score);
    int32_t Score() const { return m_CurrentScore; }
    void BuildUIAimingLine(const std::vector<Engine::Vec3>& points) { UpdateAiningLineEvt(points); }

    /// The level to play from the stored "StageID": that level, or once every level is done a
    /// uniform draw over all levels. The stored value reads from an integer, a float with no
    /// fraction or a text of digits (and is then kept as an integer); absent, it is written as
    /// 1; anything else is logged and treated as absent. Stored values below 1 or past the
    /// last level + 1 are clamped into that range. 0 when there are no levels.
    uint32_t PickStoredLevel(Engine::StoredSettings& settings);
    /// After a completed level: "StageID" = the larger of the stored value and the current
    /// level + 1, so winning an earlier level again never lowers the progress.
    void StoreNextLevel(Engine::StoredSettings& settings) const;
    /// The draws of PickStoredLevel follow `seed` from now on (replays, tests).
    void SeedRandom(uint32_t seed) { m_Random.seed(seed); }

private:
    int32_t m_CurrentScore = 0;
    uint32_t m_CurrLvlId = 0;
    uint32_t m_Uid = 0;
    std::optional<Common::Data::LevelEntity> m_CurrentLevelEntity;
    std::mt19937 m_Random{std::random_device{}()};
};
