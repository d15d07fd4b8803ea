/*
 * Reads, writes and tweens a world label's text through a Ref that is checked at each use; without
 * a label, reads give an empty text and writes do nothing.
 */
#include "utility/tween/TweenLabelText.h"

namespace Orlo::Tween {

std::string TweenLabelText::GetString() const {
    const Engine::TextLabel* label = m_Label.Get();
    return label ? label->GetText() : std::string();
}

void TweenLabelText::SetString(const std::string& str) {
    if (Engine::TextLabel* label = m_Label.Get()) label->SetText(str);
}

Engine::Tween TweenLabelText::To(std::string to, float duration, Engine::Ease::Type ease) {
    // The callbacks hold their own copy of the Ref, not this, so the tween may outlive this
    // object.
    Engine::Ref<Engine::TextLabel> label = m_Label;
    return StringTween::Play([label] { return label ? label.Get()->GetText() : std::string(); },
                             [label](const std::string& s) {
                                 if (Engine::TextLabel* l = label.Get()) l->SetText(s);
                             },
                             std::move(to), duration, ease);
}

}  // namespace Orlo::Tween
