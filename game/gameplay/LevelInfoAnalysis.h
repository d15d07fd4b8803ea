#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vec3.h"
#include "game/core/Singleton.h"

#include <array>
#include <cstdint>
#include <map>

/// The table's ground: a 9 x 17 grid of tiles at (c - 4, 0, 8 - r) under the level's ground
/// parent, the holes of the current level, and completion when every hole holds a ball.
/// The plain tiles are made once and live under a persistent parent of their own, which
/// follows the level's ground parent on every build, so clearing a level never takes them
/// along or leaves them out of place.
class LevelInfoAnalysis : public Singleton<LevelInfoAnalysis> {
public:
    static constexpr int m_Column = 9;
    static constexpr int m_Row = 17;
    static constexpr float m_Offset = 1.0f;

    void Init() override;
    /// Removes the holes of the level and shows the plain tiles again.
    void Reset() override;
    void SetGroundsParents(Engine::Transform* parent) { m_GroundParent = parent; }
    /// Lays out the plain tiles and puts in the holes of `levelId`'s grid; a level without
    /// a grid has no holes and a target count of 0 (logged).
    void AnalyzeLevelConfigInfo(uint32_t levelId);
    void OnLevelCompleted();
    /// One more ball potted; the last target sets GameDataMgr.IsComplete.
    void Pot();

    int32_t TargetNum() const { return m_LevetTargetNum; }
    bool IsInitialized() const { return m_IsInitialized; }
    Engine::SceneObject* NoHoleGround(int index) const;
    Engine::SceneObject* HoleGround(int index) const;
    std::size_t HoleCount() const { return m_HoleGroundsDic.size(); }
    Engine::Transform* TileParent() const { return m_TileParent.Get(); }

    static constexpr Engine::Vec3 CellPosition(int column, int row) {
        return {(static_cast<float>(column) - 4.0f) * m_Offset, 0.0f, (8.0f - static_cast<float>(row)) * m_Offset};
    }

private:
    void InitNoHoleGrounds();
    void InitHoleGrounds(int column, int row);
    /// The persistent parent of the plain tiles, placed like the ground parent.
    Engine::Transform& PlaceTileParent();

    Engine::Vec3 m_DefaultScale = Engine::Vec3::One();
    bool m_IsInitialized = false;
    Engine::Ref<Engine::Transform> m_GroundParent;
    Engine::Ref<Engine::Transform> m_TileParent;
    std::array<Engine::Ref<Engine::SceneObject>, m_Column * m_Row> m_NoHoleGrounds;
    std::map<int, Engine::Ref<Engine::SceneObject>> m_HoleGroundsDic;
    int32_t m_LevetTargetNum = 0;
};
