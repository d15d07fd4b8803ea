#include "game/ui/GameServicesWiring.h"

#include "game/gameplay/LevelInfoAnalysis.h"

#include "game/core/AppMain.h"
#include "game/core/GameMain.h"
#include "game/gameplay/LauncherObjectsCtrl.h"
#include "game/scene/SceneObjectsPool.h"
#include "game/ui/UIManager.h"

void RegisterGameServices() {
    AppMain::SetInitViews([] { UI::UIManager::Instance().Init(); });

    GameServices services;
    services.PreloadPools = [] {
        if (SceneObjectsPool* pool = SceneObjectsPool::Instance()) pool->Preload();
    };
    services.OpenView = [](UIViewFlag flag, const std::any& param, UIViewType type) {
        UI::UIManager::Instance().OpenView(flag, param, type);
    };
    GameMain::Instance().SetServices(std::move(services));

    UI::LevelSceneHooks scene;
    scene.GenerateLevel = [](uint32_t levelId) {
        SceneObjectsPool* pool = SceneObjectsPool::Instance();
        // A level without holes (its grid missing or broken) cannot be completed.
        return pool && pool->GenerateLevel(levelId) && LevelInfoAnalysis::Instance().TargetNum() > 0;
    };
    scene.ClearLevelScene = [](uint32_t levelId) {
        if (SceneObjectsPool* pool = SceneObjectsPool::Instance()) pool->ClearLevelScene(levelId);
    };
    scene.ClearLaunchedBalls = [] {
        if (LauncherObjectsCtrl* balls = LauncherObjectsCtrl::Instance()) balls->ClearAll();
    };
    UI::UIManager::Instance().SetLevelScene(std::move(scene));
}
