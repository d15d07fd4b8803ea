/*
 * Fills the callbacks through which GameMain preloads pools, opens views and builds or clears
 * levels. The lambdas look up their singletons when called, not at registration, so the pool and
 * launcher need not exist yet; without a pool, BuildLevel reports failure and the pool's part of
 * clearing is skipped.
 */
#include "game/ui/GameServicesWiring.h"

#include "engine/core/Log.h"
#include "game/core/AppMain.h"
#include "game/core/GameMain.h"
#include "game/gameplay/LauncherObjectsCtrl.h"
#include "game/gameplay/LevelInfoAnalysis.h"
#include "game/scene/SceneObjectsPool.h"
#include "game/ui/UIManager.h"

#include <string>

void WireLevelServices(GameServices& services) {
    services.BuildLevel = [](uint32_t levelId) {
        SceneObjectsPool* pool = SceneObjectsPool::Instance();
        if (!pool || !pool->GenerateLevel(levelId)) return false;
        // Asked only after GenerateLevel succeeded, so that the count belongs to the level just
        // built. Zero targets count as failure, although the level's objects were generated.
        if (LevelInfoAnalysis::Instance().TargetNum() > 0) return true;
        // Built, but it cannot be completed (its grid missing or broken).
        Engine::Log::Error("=== Level " + std::to_string(levelId) + "'s prefab is load failure. === no hole to pot");
        return false;
    };
    services.ClearLevel = [](uint32_t levelId) {
        if (SceneObjectsPool* pool = SceneObjectsPool::Instance()) {
            pool->ClearLevelScene(levelId);
            pool->HideResultEffect();
        }
        if (LauncherObjectsCtrl* balls = LauncherObjectsCtrl::Instance()) balls->ClearAll();
    };
}

void RegisterGameServices() {
    AppMain::SetInitViews([] { UI::UIManager::Instance().Init(); });

    GameServices services;
    services.PreloadPools = [] {
        if (SceneObjectsPool* pool = SceneObjectsPool::Instance()) pool->Preload();
    };
    services.OpenView = [](UIViewFlag flag, const std::any& param, UIViewType type) {
        UI::UIManager::Instance().OpenView(flag, param, type);
    };
    // Must come before the move below, which hands the filled struct to GameMain.
    WireLevelServices(services);
    GameMain::Instance().SetServices(std::move(services));
}
