#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Engine {
class Text;
}

/// A countdown label: the time falls every frame, the label shows it as "mm:ss" (or
/// "hh:mm:ss") once a second and hides itself once the time has run out.
class TimeColdDownComponent : public Engine::Behaviour {
public:
    Engine::Text* Label() const { return m_Text.Get(); }
    void SetLabel(Engine::Text* text) { m_Text = text; }
    float Time() const { return m_Time; }
    /// Stores the time and updates the label at once.
    void SetTime(float time);
    /// Shows the time left, or empties and hides the label when none is left.
    void UpdateTime();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnFrame() override;

    Engine::Ref<Engine::Text> m_Text;
    float m_Time = 0;
};
