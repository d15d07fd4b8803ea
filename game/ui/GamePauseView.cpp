#include "game/ui/GamePauseView.h"

#include "engine/core/Runtime.h"
#include "engine/core/TypeBuilder.h"
#include "game/core/GameDataMgr.h"
#include "game/core/GameMain.h"
#include "game/core/MsgDispather.h"
#include "game/core/MsgName.h"
#include "game/ui/UIManager.h"

namespace UI {

void GamePauseView::Describe(Engine::TypeBuilder<GamePauseView>& b) {
    b.Base<UIViewBase>()
        .Field("m_ExitBtn", &GamePauseView::m_ExitBtn)
        .Field("m_CancelBtn", &GamePauseView::m_CancelBtn)
        .Field("m_CloseBtn", &GamePauseView::m_CloseBtn);
}

void GamePauseView::OnCreate() {
    if (m_ExitBtn) m_ExitBtn->OnClick().Add({this, &GamePauseView::OnExitBtnClicked});
    if (m_CancelBtn) m_CancelBtn->OnClick().Add({this, &GamePauseView::OnCloseView});
    if (m_CloseBtn) m_CloseBtn->OnClick().Add({this, &GamePauseView::OnCloseView});
}

void GamePauseView::OnExitBtnClicked() {
    if (m_Closed) return;
    MsgDispather::Instance().Dispatcher(MsgName::GameExit, {});
    CloseView();
    // Leaving means leaving the level: its scene and balls go, and the enter view builds
    // the same level again. Nothing is stored, so the progress stays as it was.
    GameMain& game = GameMain::Instance();
    if (game.CurrentState() != GAME_STATE::GAME_STATE_GAMING) return;
    LevelSceneHooks& scene = UIManager::Instance().LevelScene();
    if (scene.ClearLevelScene) scene.ClearLevelScene(GameDataMgr::Instance().CurrentLevelId());
    if (scene.ClearLaunchedBalls) scene.ClearLaunchedBalls();
    game.ChangeGameState(GAME_STATE::GAME_STATE_ENTRANCE, std::any(false));
}

void GamePauseView::OnCloseView() { CloseView(); }

void GamePauseView::CloseView() {
    if (m_Closed) return;
    m_Closed = true;
    if (Engine::Runtime* rt = Engine::Runtime::Current()) rt->GetTime().SetTimeScale(1.0f);
    InvokeClose();
}

}  // namespace UI
