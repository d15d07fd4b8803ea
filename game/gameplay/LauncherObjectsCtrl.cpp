/*
 * Keeps the balls in play in two groups, moving ones by uid and stopped ones in a list. Balls are
 * added when they start and change group once, when they stop, vanish or are potted. The moving
 * count decides whether a split may add more.
 */
#include "game/gameplay/LauncherObjectsCtrl.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "game/core/GameMain.h"
#include "game/gameplay/LauncherObject.h"

void LauncherObjectsCtrl::Describe(Engine::TypeBuilder<LauncherObjectsCtrl>& b) { b.Base<Engine::Behaviour>(); }

void LauncherObjectsCtrl::OnCreate() { s_Instance = this; }

void LauncherObjectsCtrl::OnDestroy() {
    // Another instance that has since taken the place is left registered.
    if (s_Instance.Get() == this || !s_Instance) s_Instance.Reset();
}

void LauncherObjectsCtrl::Init() {
    if (const auto* cfg = GameMain::Instance().StaticData().GameCfg()) m_SplitLimitNum = cfg->SplitLimitNum;
}

void LauncherObjectsCtrl::AddMovingLauncherObject(LauncherObject* obj) {
    if (!obj) return;
    // The uid must be set by then; a uid already present keeps its first ball.
    m_MovingObjectsDic.try_emplace(obj->Uid, obj);
}

void LauncherObjectsCtrl::RemoveMovingLauncherObject(uint32_t uid) {
    auto it = m_MovingObjectsDic.find(uid);
    // Makes a second report for the same ball harmless, such as a slow-down ending after potting.
    if (it == m_MovingObjectsDic.end()) return;
    m_StopLauncher.push_back(it->second);
    m_MovingObjectsDic.erase(it);
}

bool LauncherObjectsCtrl::IsMoving(uint32_t uid) const {
    auto it = m_MovingObjectsDic.find(uid);
    return it != m_MovingObjectsDic.end() && it->second;
}

std::size_t LauncherObjectsCtrl::MovingCount() const {
    std::size_t n = 0;
    // Entries whose ball has been destroyed are not counted.
    for (const auto& [uid, ball] : m_MovingObjectsDic) n += ball ? 1 : 0;
    return n;
}

bool LauncherObjectsCtrl::HasMovingObject() const { return MovingCount() > 0; }

bool LauncherObjectsCtrl::CanSplit() const { return static_cast<int64_t>(MovingCount()) < m_SplitLimitNum; }

bool LauncherObjectsCtrl::IsLauncherMaxNum() const { return MovingCount() > 100; }

// Balls already destroyed leave empty references, which are skipped.
void LauncherObjectsCtrl::ClearAll() {
    for (const auto& ball : m_StopLauncher)
        if (LauncherObject* b = ball.Get()) Engine::SceneObject::Destroy(&b->Owner());
    m_StopLauncher.clear();
    for (const auto& [uid, ball] : m_MovingObjectsDic)
        if (LauncherObject* b = ball.Get()) Engine::SceneObject::Destroy(&b->Owner());
    m_MovingObjectsDic.clear();
}
