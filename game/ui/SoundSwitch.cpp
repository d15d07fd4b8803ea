/*
 * Ties a button and a label to the game-wide sound setting. No copy of the state is kept: the
 * label is set from GameSoundCtrl on creation, on enabling and after a toggle.
 */
#include "game/ui/SoundSwitch.h"

#include "engine/core/TypeBuilder.h"
#include "game/gameplay/GameSoundCtrl.h"

namespace UI {

void SoundSwitch::Describe(Engine::TypeBuilder<SoundSwitch>& b) {
    b.Base<Engine::Behaviour>()
        .Field("m_Button", &SoundSwitch::m_Button)
        .Field("m_Label", &SoundSwitch::m_Label);
}

void SoundSwitch::OnCreate() {
    if (m_Button) m_Button->OnClick().Add({this, &SoundSwitch::Toggle});
    Refresh();
}

// The setting may have changed elsewhere while this switch was disabled.
void SoundSwitch::OnEnable() { Refresh(); }

void SoundSwitch::Toggle() {
    GameSoundCtrl::SetSoundOn(!GameSoundCtrl::SoundOn());
    Refresh();
}

void SoundSwitch::Refresh() {
    if (Engine::Text* label = m_Label.Get()) label->SetText(GameSoundCtrl::SoundOn() ? OnText : OffText);
}

}  // namespace UI
