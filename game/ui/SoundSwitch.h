#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace UI {

/// A view's sound switch: its button turns the game's sound on and off (stored as "Sound"),
/// its label says which it is.
class SoundSwitch : public Engine::Behaviour {
public:
    static constexpr const char* OnText = "SOUND ON";
    static constexpr const char* OffText = "SOUND OFF";

    void Toggle();
    Engine::Button* SwitchButton() const { return m_Button.Get(); }
    Engine::Text* Label() const { return m_Label.Get(); }

    static void Describe(Engine::TypeBuilder<SoundSwitch>& b);

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    void Refresh();

    Engine::Ref<Engine::Button> m_Button;
    Engine::Ref<Engine::Text> m_Label;
};

}  // namespace UI
