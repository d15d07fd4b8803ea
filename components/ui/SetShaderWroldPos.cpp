/*
 * Copies three properties of the element's rectangle at creation and again on each frame.
 */
#include "components/ui/SetShaderWroldPos.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

void SetShaderWroldPos::OnCreate() {
    m_Rect = Owner().GetComponent<Engine::RectTransform>();
    // Fills the fields at once, so they hold real values before the first frame.
    OnFrame();
}

void SetShaderWroldPos::OnFrame() {
    auto* rt = m_Rect.Get();
    if (!rt) return;
    RectValue = rt->GetRect();
    SizeDelta = rt->SizeDelta();
    AnchoredPosition = rt->AnchoredPosition();
}
