/*
 * Lays out a level's ground: a persistent grid of plain tiles, with hole objects taking the place
 * of tiles at the target cells. AnalyzeLevelConfigInfo drives a build: it undoes the previous
 * level, lays the tiles through Init, then reads the grid and swaps in holes. Tiles and holes
 * share one row-major index, column + 9 * row, so a hole's key also finds the tile it hides. Pot
 * counts the targets down. The ground parent has to be set before the build, because Init makes a
 * substitute when there is none.
 */
#include "game/gameplay/LevelInfoAnalysis.h"

#include "engine/core/Log.h"
#include "game/core/GameDataMgr.h"
#include "game/core/GameMain.h"
#include "game/scene/SceneObjectsPool.h"

#include <cmath>

using namespace Engine;

void LevelInfoAnalysis::Init() {
    if (m_IsInitialized) return;
    Singleton<LevelInfoAnalysis>::Init();
    m_DefaultScale = Vec3::One();
    if (!m_GroundParent) m_GroundParent = &SceneObject::Create("LevelParent")->GetTransform();
    InitNoHoleGrounds();
    m_IsInitialized = true;
}

// The tiles copy the ground parent's placement instead of becoming its children, so they outlive a
// level whose ground is destroyed. Without a ground parent they keep their last placement.
Transform& LevelInfoAnalysis::PlaceTileParent() {
    if (!m_TileParent) {
        SceneObject* made = SceneObject::Create("GroundTiles");
        SceneObject::KeepAcrossLoads(made);
        m_TileParent = &made->GetTransform();
    }
    Transform& tiles = *m_TileParent;
    if (Transform* ground = m_GroundParent.Get()) {
        tiles.SetPosition(ground->Position());
        tiles.SetRotation(ground->Rotation());
        tiles.SetLocalScale(ground->LossyScale());
    }
    return tiles;
}

void LevelInfoAnalysis::InitNoHoleGrounds() {
    Transform& tiles = PlaceTileParent();
    SceneObjectsPool* pool = SceneObjectsPool::Instance();
    for (int r = 0; r < m_Row; ++r) {
        for (int c = 0; c < m_Column; ++c) {
            Ref<SceneObject>& slot = m_NoHoleGrounds[static_cast<std::size_t>(c + m_Column * r)];
            SceneObject* tile = slot.Get();
            // A slot reads null on the first build or after its tile was destroyed. Only then is
            // the pool asked; otherwise the same tile is reused.
            if (!tile) {
                tile = pool ? pool->GetSceneObject(SceneObjectType::GroundNoHole, &tiles, CellPosition(c, r)) : nullptr;
                if (!tile) {
                    Log::Error("=== GroundNoHole's origin object is not existed: the ground is not laid out. ===");
                    return;
                }
                slot = tile;
            }
            // Every build puts every tile back in its cell, whatever happened to it before.
            tile->GetTransform().SetParent(&tiles, false);
            tile->GetTransform().SetLocalPosition(CellPosition(c, r));
            tile->GetTransform().SetLocalRotation(Quat::Identity());
            tile->GetTransform().SetLocalScale(m_DefaultScale);
            tile->SetActive(true);
        }
    }
}

void LevelInfoAnalysis::Reset() {
    Singleton<LevelInfoAnalysis>::Reset();
    m_IsInitialized = false;
    OnLevelCompleted();
}

// Holes are destroyed, while the plain tiles they covered were only hidden and need just to be
// shown again. The map is cleared last because its keys say which tiles to show.
void LevelInfoAnalysis::OnLevelCompleted() {
    for (auto& [index, hole] : m_HoleGroundsDic) {
        if (SceneObject* h = hole.Get()) SceneObject::DestroyNow(h);
        if (SceneObject* plain = NoHoleGround(index)) plain->SetActive(true);
    }
    m_HoleGroundsDic.clear();
}

void LevelInfoAnalysis::AnalyzeLevelConfigInfo(uint32_t levelId) {
    // Init returns at once while the flag is set, so Reset has to clear it first. Reset also
    // removes the previous level's holes before new ones go in.
    if (m_IsInitialized) Reset();
    Init();
    Common::Data::StaticData& data = GameMain::Instance().StaticData();
    data.ReadLevelPocketInfo(levelId);
    const Common::Data::LevelPocketConfig* grid = data.LevelPocketCfg();
    if (!grid) {
        m_LevetTargetNum = 0;
        Log::Error("=== Level " + std::to_string(levelId) + " has no hole grid: it has no target holes. ===");
        return;
    }
    m_LevetTargetNum = static_cast<int32_t>(grid->TargetPoses.size());
    for (Vec2 p : grid->TargetPoses) InitHoleGrounds(static_cast<int>(p.x), static_cast<int>(p.y));
}

void LevelInfoAnalysis::InitHoleGrounds(int column, int row) {
    // Keeps the index within 0 to 152. Column 2, row 3 gives 2 + 9 * 3 = 29, placed at (-2, 0, 5).
    if (column < 0 || column >= m_Column || row < 0 || row >= m_Row) return;
    const int index = column + m_Column * row;
    if (SceneObject* plain = NoHoleGround(index)) plain->SetActive(false);
    SceneObjectsPool* pool = SceneObjectsPool::Instance();
    // Under the ground parent a hole moves with the level; the tile parent stands in only when
    // there is none.
    Transform* parent = m_GroundParent ? m_GroundParent.Get() : m_TileParent.Get();
    SceneObject* hole = pool ? pool->GetSceneObject(SceneObjectType::GroundHole, parent, CellPosition(column, row)) : nullptr;
    if (!hole) {
        Log::Error("=== GroundHole's origin object is not existed: hole (" + std::to_string(column) + ", " +
                   std::to_string(row) + ") is missing. ===");
        return;
    }
    hole->GetTransform().SetLocalScale(m_DefaultScale);
    m_HoleGroundsDic[index] = hole;
}

// With three targets the calls leave 2, 1 and 0, and the third sets the flag.
void LevelInfoAnalysis::Pot() {
    m_LevetTargetNum -= 1;
    if (m_LevetTargetNum <= 0) GameDataMgr::Instance().IsComplete = true;
}

SceneObject* LevelInfoAnalysis::NoHoleGround(int index) const {
    if (index < 0 || index >= m_Column * m_Row) return nullptr;
    return m_NoHoleGrounds[static_cast<std::size_t>(index)].Get();
}

// Null both for a cell without a hole and for a hole destroyed since it was placed.
SceneObject* LevelInfoAnalysis::HoleGround(int index) const {
    auto it = m_HoleGroundsDic.find(index);
    return it == m_HoleGroundsDic.end() ? nullptr : it->second.Get();
}
