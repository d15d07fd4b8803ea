/*
 * Keeps the current level and its table row, the score, and the progress stored between levels.
 * Init has to run once the level table is loaded, because PickStoredLevel takes its upper bound
 * from the MaxStageNum set there. InitStageInfo makes a level current, and after a win
 * StoreNextLevel derives the new progress from that same level id. Score and level id are assigned
 * before their events are raised, so a listener that reads them back gets the new value.
 */
#include "game/core/GameDataMgr.h"

#include "engine/core/Log.h"
#include "engine/core/StoredSettings.h"
#include "game/core/ConstData.h"
#include "game/core/GameDebug.h"
#include "game/core/GameMain.h"
#include "game/core/SingletonMgr.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace {

/// Uniform in [1, count], the same on every standard library: rejection on the raw draws.
uint32_t DrawLevel(std::mt19937& random, uint32_t count) {
    // The 2^32 possible draws rarely divide evenly by the count, so the uneven tail is redrawn.
    // For a count of 10 the remainder is 6, the limit is 4294967290, and the six highest draws are
    // rejected. The count must not be zero; PickStoredLevel returns earlier when there are no
    // levels.
    const uint64_t range = uint64_t{std::mt19937::max()} + 1;
    const uint64_t limit = range - range % count;
    uint64_t draw = 0;
    do {
        draw = random();
    } while (draw >= limit);
    return static_cast<uint32_t>(draw % count) + 1;
}

}  // namespace

GameDataMgr::GameDataMgr() { SingletonMgr::Instance().StoreSingleton(*this); }

void GameDataMgr::Init() {
    const Common::Data::LevelConfig* levels = GameMain::Instance().StaticData().LevelCfg();
    if (!levels) Common::GameDebug::LogError("GameDataMgr.Init: no level table");
    MaxStageNum = levels ? levels->GetMaxLevelNum() : 0;
}

// The level id has to survive this call: GameMain::LeaveLevel resets first and then hands
// CurrentLevelId() to ClearLevel.
void GameDataMgr::Reset() {
    IsComplete = false;
    m_CurrentScore = 0;
    TraceNum = 0;
    m_Uid = 0;
}

void GameDataMgr::InitStageInfo(uint32_t levelId) {
    m_CurrLvlId = levelId;
    // Raised before the row lookup, so during this event CurrentLevelEntity() still returns the
    // previous level's row.
    LevelIdUpdateEvt(static_cast<int32_t>(levelId));
    const Common::Data::LevelConfig* levels = GameMain::Instance().StaticData().LevelCfg();
    const Common::Data::LevelEntity* row = levels ? levels->GetEntityByID(levelId) : nullptr;
    if (row)
        m_CurrentLevelEntity = *row;
    else
        m_CurrentLevelEntity.reset();
}

void GameDataMgr::SetCurrentLevelId(uint32_t levelId) {
    m_CurrLvlId = levelId;
    LevelIdUpdateEvt(static_cast<int32_t>(levelId));
}

const Common::Data::LevelEntity* GameDataMgr::CurrentLevelEntity() const {
    return m_CurrentLevelEntity ? &*m_CurrentLevelEntity : nullptr;
}

void GameDataMgr::UpdateScore(int32_t score) {
    // Wide arithmetic, then clamped: a score never wraps round to the other sign.
    const int64_t gain = IsBurning ? int64_t{score} * 2 : int64_t{score};
    m_CurrentScore = static_cast<int32_t>(std::clamp<int64_t>(int64_t{m_CurrentScore} + gain,
                                                              std::numeric_limits<int32_t>::min(),
                                                              std::numeric_limits<int32_t>::max()));
    ScoreUpdateEvt(m_CurrentScore);
}

uint32_t GameDataMgr::PickStoredLevel(Engine::StoredSettings& settings) {
    if (MaxStageNum < 1) {
        Engine::Log::Error("=== No levels to play: the level table is empty. ===");
        return 0;
    }
    // An empty result means either a missing key or an unreadable value; HasKey tells them apart,
    // so a first start gives no warning.
    std::optional<int> read = settings.GetWholeNumber(ConstData::StageID);
    if (!read && settings.HasKey(ConstData::StageID))
        Engine::Log::Warningf("{}: \"{}\" holds no level number; starting from level 1", settings.FilePath().string(),
                              ConstData::StageID);
    const int64_t stored = read.value_or(1);
    // Written before the clamp below, so a stored 30 stays 30 even while the table has only 20
    // levels.
    settings.SetInt(ConstData::StageID, static_cast<int>(stored));
    const int64_t last = MaxStageNum;
    // Past the end (every level done, or a table that became shorter): any level, alike.
    const int64_t next = std::clamp<int64_t>(stored, 1, last + 1);
    // With 20 levels, a stored -3 plays level 1 and 20 plays level 20, while 21 and 30 both become
    // 21 and lead to a draw from 1 to 20.
    if (next > last) return DrawLevel(m_Random, static_cast<uint32_t>(last));
    return static_cast<uint32_t>(next);
}

void GameDataMgr::StoreNextLevel(Engine::StoredSettings& settings) const {
    // Added in 64 bits and capped, so the cast to int below cannot overflow. Finishing level 5
    // with 9 stored keeps 9; with 3 stored it writes 6. Saving the settings is left to the caller.
    const int64_t next = std::min<int64_t>(int64_t{m_CurrLvlId} + 1, std::numeric_limits<int>::max());
    const int64_t stored = settings.GetWholeNumber(ConstData::StageID).value_or(0);
    settings.SetInt(ConstData::StageID, static_cast<int>(std::max(stored, next)));
}
