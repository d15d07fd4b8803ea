/*
 * Prepares a level: clears the split tips, has the ground laid out, then starts the launcher. Init
 * returns the launcher's own result, and the ground is built even when no launcher is found.
 */
#include "game/scene/LevelScene.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/core/GameDataMgr.h"
#include "game/core/MsgDispather.h"
#include "game/core/MsgName.h"
#include "game/gameplay/BallLauncherController.h"
#include "game/gameplay/LevelInfoAnalysis.h"

void LevelScene::Describe(Engine::TypeBuilder<LevelScene>& b) {
    b.Base<LevelSceneBase>()
        .Field("m_GroundParent", &LevelScene::m_GroundParent)
        .Field("m_LauncherParent", &LevelScene::m_LauncherParent)
        .Field("m_BallLauncher", &LevelScene::m_BallLauncher);
}

// The wired launcher wins; the search among the children covers a template that names none.
BallLauncherController* LevelScene::Launcher() const {
    if (BallLauncherController* l = m_BallLauncher.Get()) return l;
    return Owner().GetComponentInChildren<BallLauncherController>(true);
}

bool LevelScene::Init() {
    using Engine::SceneObject;
    MsgDispather::Instance().Dispatcher(MsgName::ClearSplitCntTip, {});
    LevelInfoAnalysis& analysis = LevelInfoAnalysis::Instance();
    SceneObject* ground = m_GroundParent.Get();
    // Has to come before the analysis, which places tiles and holes by this parent.
    analysis.SetGroundsParents(ground ? &ground->GetTransform() : nullptr);
    analysis.AnalyzeLevelConfigInfo(GameDataMgr::Instance().CurrentLevelId());
    BallLauncherController* launcher = Launcher();
    if (!launcher) {
        Engine::Log::Error("=== Level " + Owner().Name() + " has no BallLauncherController. ===");
        return false;
    }
    // Stores a launcher found by search, so later Launcher calls return it directly.
    m_BallLauncher = launcher;
    return launcher->Initialize();
}

void LevelScene::Reset() {
    if (BallLauncherController* launcher = Launcher()) launcher->Reset();
}
