#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/ui/UIViewBase.h"

namespace UI {

/// The pause view over play (game time stands still while it is open). Close and cancel
/// resume; exit announces "GameExit", leaves the level and returns to the enter view: on
/// the same level, or on the next one when the level had already been won.
class GamePauseView : public UIViewBase {
public:
    void OnExitBtnClicked();
    void OnCloseView();
    /// Restores time scale 1, then closes through the close action.
    void CloseView();

    Engine::Button* ExitButton() const { return m_ExitBtn.Get(); }
    Engine::Button* CancelButton() const { return m_CancelBtn.Get(); }
    Engine::Button* CloseButton() const { return m_CloseBtn.Get(); }

    static void Describe(Engine::TypeBuilder<GamePauseView>& b);

protected:
    void OnCreate() override;

private:
    Engine::Ref<Engine::Button> m_ExitBtn;
    Engine::Ref<Engine::Button> m_CancelBtn;
    Engine::Ref<Engine::Button> m_CloseBtn;
    bool m_Closed = false;
};

}  // namespace UI
