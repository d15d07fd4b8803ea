/*
 * Gives a canvas label the text access that StringTween needs, checking the Ref at each use;
 * without a label, reads give an empty text and writes do nothing.
 */
#include "utility/tween/TweenLabelTextUI.h"

namespace Orlo::Tween {

std::string TweenLabelTextUI::GetString() const {
    const Engine::Text* label = m_Label.Get();
    return label ? label->GetText() : std::string();
}

void TweenLabelTextUI::SetString(const std::string& str) {
    if (Engine::Text* label = m_Label.Get()) label->SetText(str);
}

bool TweenLabelTextUI::GetSupportRichText() const {
    const Engine::Text* label = m_Label.Get();
    // A missing label counts as having no rich text.
    return label && label->RichText();
}

Engine::Tween TweenLabelTextUI::To(std::string to, float duration, Engine::Ease::Type ease) {
    // Capturing a copy of the Ref instead of this lets the tween run on after this object is gone.
    Engine::Ref<Engine::Text> label = m_Label;
    return StringTween::Play([label] { return label ? label.Get()->GetText() : std::string(); },
                             [label](const std::string& s) {
                                 if (Engine::Text* l = label.Get()) l->SetText(s);
                             },
                             std::move(to), duration, ease);
}

}  // namespace Orlo::Tween
