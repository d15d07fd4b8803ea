#include "engine/ui/Button.h"

#include "engine/core/TypeBuilder.h"

namespace Engine {

void Button::Describe(TypeBuilder<Button>& b) { b.Base<Selectable>().Field("onClick", &Button::m_Listeners); }

void Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    // Copied first: a listener may destroy the button or rewrite its listeners.
    const std::vector<PersistentCall> listeners = m_Listeners;
    m_OnClick();
    for (const PersistentCall& call : listeners) call.Invoke();
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

}  // namespace Engine
