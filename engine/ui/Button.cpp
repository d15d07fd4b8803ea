#include "engine/ui/Button.h"

#include "engine/core/TypeBuilder.h"

namespace Engine {

void Button::Describe(TypeBuilder<Button>& b) { b.Base<Selectable>(); }

void Button::Press() {
    if (IsActiveAndEnabled() && IsInteractable()) m_OnClick();
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

}  // namespace Engine
