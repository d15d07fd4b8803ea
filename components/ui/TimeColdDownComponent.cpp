#include "components/ui/TimeColdDownComponent.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/data/TimeUtil.h"

#include <cmath>

void TimeColdDownComponent::SetTime(float time) {
    m_Time = time;
    UpdateTime();
}

void TimeColdDownComponent::UpdateTime() {
    Engine::Text* text = m_Text.Get();
    if (!text) return;
    // A time that is not a number counts as run out, so the label never shows garbage.
    if (m_Time > 0 && std::isfinite(m_Time)) {
        text->SetText(TimeUtil::ToTimeString(m_Time));
        text->Owner().SetActive(true);
    } else {
        text->SetText("");
        text->Owner().SetActive(false);
    }
}

void TimeColdDownComponent::OnEnable() { InvokeRepeating([this] { UpdateTime(); }, 0, 1); }

void TimeColdDownComponent::OnDisable() { CancelAllInvokes(); }

void TimeColdDownComponent::OnFrame() { m_Time -= Engine::Runtime::Get().GetTime().DeltaTime(); }
