#include "game/ui/GamePauseView.h"

#include "engine/core/Runtime.h"
#include "engine/core/TypeBuilder.h"
#include "game/core/GameMain.h"
#include "game/core/MsgDispather.h"
#include "game/core/MsgName.h"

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
    // Leaving the level builds it again from the enter view, unless it was won in the
    // moments before the result view: then the win is kept and the next level follows.
    GameMain& game = GameMain::Instance();
    if (game.CurrentState() != GAME_STATE::GAME_STATE_GAMING) return;
    const bool won = game.LeaveLevel();
    game.ChangeGameState(GAME_STATE::GAME_STATE_ENTRANCE, std::any(won));
}

void GamePauseView::OnCloseView() { CloseView(); }

void GamePauseView::CloseView() {
    if (m_Closed) return;
    m_Closed = true;
    if (Engine::Runtime* rt = Engine::Runtime::Current()) rt->GetTime().SetTimeScale(1.0f);
    InvokeClose();
}

}  // namespace UI
