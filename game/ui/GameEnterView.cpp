/*
 * Opens the way into play: picks a level, has GameMain build it and changes the game state on
 * entry. InitView chooses the level and ShowLevel builds it, moving on to others if it fails. With
 * selection on, OnFrame draws the level field and feeds its text to SelectLevel each frame; with
 * it off, AutoNext enters by itself. Both ways end in OnEnterBtnClicked, which needs a built
 * level.
 */
#include "game/ui/GameEnterView.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Rect.h"
#include "engine/core/StoredSettings.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Gui.h"
#include "engine/ui/GuiSkin.h"
#include "game/core/ConstData.h"
#include "game/core/GameDataMgr.h"
#include "game/core/GameMain.h"

#include <algorithm>
#include <charconv>

namespace UI {

void GameEnterView::Describe(Engine::TypeBuilder<GameEnterView>& b) {
    b.Base<UIViewBase>()
        .Field("m_EnterBtn", &GameEnterView::m_EnterBtn)
        .Field("m_StageNum", &GameEnterView::m_StageNum)
        .Field("m_PanelMain", &GameEnterView::m_PanelMain)
        .Field("m_CanSelect", &GameEnterView::m_CanSelect);
}

void GameEnterView::OnCreate() {
    if (m_EnterBtn) m_EnterBtn->OnClick().Add({this, &GameEnterView::OnEnterBtnClicked});
}

void GameEnterView::InitView(const std::any& viewData) {
    m_ViewData = viewData;
    // The pointer form of any_cast gives null instead of throwing, both for empty data and for
    // another type.
    const bool* completed = std::any_cast<bool>(&viewData);
    if (viewData.has_value() && !completed)
        Engine::Log::Error(std::string("GameEnterView: unexpected view data of type ") + viewData.type().name() +
                           "; continuing from the stored progress");

    GameDataMgr& data = GameDataMgr::Instance();
    uint32_t level = 0;
    if (completed && !*completed) {
        level = data.CurrentLevelId();
    } else {
        Engine::StoredSettings& settings = Engine::StoredSettings::Instance();
        // Asked before the pick, so it tells whether a stage was stored beforehand; the settings
        // are saved only if none was.
        const bool had = settings.HasKey(ConstData::StageID);
        level = data.PickStoredLevel(settings);
        if (!had) settings.Save();
        data.InitStageInfo(level);
    }
    ShowLevel(level);

    if (m_CanSelect) {
        if (m_PanelMain) m_PanelMain->SetActive(true);
    } else {
        if (m_PanelMain) m_PanelMain->SetActive(false);
        StartRoutine(AutoNext());
    }
}

void GameEnterView::ShowLevel(uint32_t levelId) {
    // A level that cannot be built whole is skipped for the next one that can; stored
    // progress is left as it is. With no level to play, the view stays and says so.
    GameMain& game = GameMain::Instance();
    // At least one attempt is made, even when MaxStageNum is zero or negative.
    const auto levels = static_cast<uint32_t>(std::max(1, GameDataMgr::Instance().MaxStageNum));
    m_LevelBuilt = false;
    for (uint32_t tried = 0; tried < levels && !m_LevelBuilt; ++tried) {
        if (tried > 0) {
            Engine::Log::Error(Engine::Format("=== Level {0} cannot be played; trying level {1} instead. ===", levelId,
                                              levelId % levels + 1));
            // Wraps past the last level: with 10 levels, 3 leads to 4 and 10 leads to 1.
            levelId = levelId % levels + 1;
            GameDataMgr::Instance().InitStageInfo(levelId);
        }
        m_CurrentLevelId = levelId;
        if (m_StageNum) m_StageNum->SetText(std::to_string(levelId));
        m_LevelBuilt = game.BuildLevel(levelId);
    }
    if (!m_LevelBuilt) Engine::Log::Error("=== No level can be played: check the level tables and templates. ===");
    // Puts the shown number in the field, so the next SelectLevel finds it equal to the current
    // level and builds nothing.
    m_LevelId = std::to_string(levelId);
}

Engine::Routine GameEnterView::AutoNext() {
    // The close action is set only after InitView has returned.
    co_await Engine::WaitForNextFrame{};
    OnEnterBtnClicked();
}

void GameEnterView::OnEnterBtnClicked() {
    // Without a built level the view stays open, for AutoNext as well as for the button.
    if (m_Entered || !m_LevelBuilt) return;
    m_Entered = true;
    GameMain::Instance().ChangeGameState(GAME_STATE::GAME_STATE_GAMING, {});
    InvokeClose();
}

bool GameEnterView::SelectLevel(const std::string& text) {
    uint32_t parsed = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, parsed);
    // The whole text must be a number: "12a" stops short of the end, while "-1" and a value too
    // big for 32 bits give an error.
    if (ec != std::errc() || ptr != end || text.empty()) return false;
    m_LevelIdTmp = parsed;
    if (m_LevelIdTmp == m_CurrentLevelId) return false;
    // Only levels of the table: another number would leave an empty table and no launcher.
    const Common::Data::LevelConfig* levels = GameMain::Instance().StaticData().LevelCfg();
    if (!levels || !levels->GetEntityByID(m_LevelIdTmp)) return false;

    GameMain::Instance().LeaveLevel();
    GameDataMgr::Instance().InitStageInfo(m_LevelIdTmp);
    // ShowLevel rewrites the field's text, so the typed form is put back: "07" selects level 7 and
    // still reads "07".
    const std::string typed = m_LevelId;
    ShowLevel(m_LevelIdTmp);
    m_LevelId = typed;
    return true;
}

void GameEnterView::OnFrame() {
    if (!m_CanSelect || m_Entered) return;
    // The skin's style is copied once, on the first drawn frame, so the larger font stays with
    // this field.
    if (!m_EditStyle) {
        m_EditStyle = Engine::GuiSkin::Current().TextField;
        m_EditStyle->FontSize = FieldFontSize;
    }
    m_LevelId = Engine::Gui::TextField({FieldX, FieldY, FieldWidth, FieldHeight}, m_LevelId, *m_EditStyle);
    SelectLevel(m_LevelId);
}

}  // namespace UI
