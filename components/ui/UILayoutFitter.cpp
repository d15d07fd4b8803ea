/*
 * Copies the target's size plus the offset on each frame while a target is set.
 */
#include "components/ui/UILayoutFitter.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

void UILayoutFitter::OnFrame() {
    auto* target = m_Target.Get();
    if (!target) return;
    // Looked up on first use, and again while the reference is empty.
    if (!m_Own) m_Own = Owner().GetComponent<Engine::RectTransform>();
    if (auto* own = m_Own.Get()) own->SetSizeDelta(target->SizeDelta() + Offset);
}
