#include "game/ui/UIViewBase.h"

#include "engine/core/TypeBuilder.h"

namespace UI {

void UIViewBase::Describe(Engine::TypeBuilder<UIViewBase>& b) { b.Base<Engine::Behaviour>(); }

void UIViewBase::InvokeClose() {
    // A copy: closing destroys this view, and the action may be replaced meanwhile.
    CloseAction action = m_CloseAction;
    if (action) action();
}

}  // namespace UI
