#include "framework/components/FPSText.h"

#include "engine/core/Runtime.h"
#include "engine/ui/Text.h"

#include <string>

namespace Vesk {

void FPSText::OnCreate() { m_Text = Engine::Ref<Engine::Text>(GetComponent<Engine::Text>()); }

void FPSText::OnFrame() {
    ++m_Counter;
    // Unscaled: a paused or slowed game still shows how fast it draws.
    m_Timer += Engine::Runtime::Get().GetTime().UnscaledDeltaTime();
    if (m_Timer < 1.0f) return;
    if (Engine::Text* text = m_Text.Get()) text->SetText("FPS:" + std::to_string(m_Counter));
    m_Timer = 0;
    m_Counter = 0;
}

void FPSText::Describe(Engine::TypeBuilder<FPSText>& b) { b.Base<Engine::Behaviour>(); }

}  // namespace Vesk
