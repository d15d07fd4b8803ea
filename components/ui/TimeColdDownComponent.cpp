#include "components/ui/TimeColdDownComponent.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/core/Format.h"

#include <cmath>
#include <cstdint>

namespace {

/// MM:SS, or HH:MM:SS from an hour on (hours not wrapped at a day: it is a countdown), to the
/// nearest whole second.
std::string CountdownText(float seconds) {
    const auto total = static_cast<std::int64_t>(std::floor(static_cast<double>(seconds) + 0.5));
    const std::int64_t h = total / 3600, m = total / 60 % 60, s = total % 60;
    if (h == 0) return Engine::Format("{0:D2}:{1:D2}", m, s);
    return Engine::Format("{0:D2}:{1:D2}:{2:D2}", h, m, s);
}

}  // namespace

void TimeColdDownComponent::SetTime(float time) {
    m_Time = time;
    UpdateTime();
}

void TimeColdDownComponent::UpdateTime() {
    Engine::Text* text = m_Text.Get();
    if (!text) return;
    // A time that is not a number counts as run out, so the label never shows garbage.
    if (m_Time > 0 && std::isfinite(m_Time) && m_Time < 1e9f) {
        text->SetText(CountdownText(m_Time));
        text->Owner().SetActive(true);
    } else {
        text->SetText("");
        text->Owner().SetActive(false);
    }
}

void TimeColdDownComponent::OnEnable() { InvokeRepeating([this] { UpdateTime(); }, 0, 1); }

void TimeColdDownComponent::OnDisable() { CancelAllInvokes(); }

void TimeColdDownComponent::OnFrame() { m_Time -= Engine::Runtime::Get().GetTime().DeltaTime(); }
