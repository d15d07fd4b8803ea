#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/GuiStyle.h"
#include "engine/ui/Text.h"
#include "game/ui/UIViewBase.h"

#include <cstdint>
#include <optional>
#include <string>

namespace UI {

/// The view before play: picks the level (the stored next one, or the same one after a
/// failure), has its scene built, shows its number and leads into play on the enter
/// button, or by itself one frame after opening when selection is off.
class GameEnterView : public UIViewBase {
public:
    /// Where the level field is drawn: screen pixels from the top-left corner.
    static constexpr float FieldX = 300, FieldY = 700, FieldWidth = 100, FieldHeight = 50;
    static constexpr int FieldFontSize = 40;

    /// `viewData`: empty or true continues from the stored progress; false replays the
    /// current level. Anything else is logged and taken as empty.
    void InitView(const std::any& viewData) override;
    /// Enters play (GAME_STATE_GAMING) and closes the view; only the first call counts.
    void OnEnterBtnClicked();
    /// Switches to the level typed as `text` when it names another level of the table.
    /// False when the text is not such a level (nothing changes then).
    bool SelectLevel(const std::string& text);

    uint32_t CurrentLevelId() const { return m_CurrentLevelId; }
    bool CanSelect() const { return m_CanSelect; }
    Engine::Button* EnterButton() const { return m_EnterBtn.Get(); }

    static void Describe(Engine::TypeBuilder<GameEnterView>& b);

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    Engine::Routine AutoNext();
    void ShowLevel(uint32_t levelId);

    Engine::Ref<Engine::Button> m_EnterBtn;
    Engine::Ref<Engine::Text> m_StageNum;
    Engine::Ref<Engine::SceneObject> m_PanelMain;
    bool m_CanSelect = true;
    uint32_t m_CurrentLevelId = 0;
    uint32_t m_LevelIdTmp = 0;
    std::string m_LevelId;
    std::optional<Engine::GuiStyle> m_EditStyle;
    bool m_Entered = false;
    bool m_LevelBuilt = false;
};

}  // namespace UI
