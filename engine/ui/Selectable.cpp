/*
 * Keeps pressed, hovered and selected flags from events, and derives the control's state and tint
 * from them on request. Since nothing derived is stored, a change to the interactable flag or to a
 * CanvasGroup above shows at the next query.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace Engine {

void Selectable::Describe(TypeBuilder<Selectable>& b) {
    b.Base<Behaviour>()
        .Field("interactable", &Selectable::m_Interactable)
        .Field("targetGraphic", &Selectable::m_TargetGraphic)
        .Field("colors", &Selectable::m_Colors);
}

void Selectable::OnCreate() {
    if (!m_TargetGraphic) m_TargetGraphic = GetComponent<Graphic>();
}

void Selectable::OnDisable() {
    // Selection is left alone here; it follows OnSelect and OnDeselect.
    m_Pressed = m_Hovered = false;
}

bool Selectable::IsInteractable() const {
    if (!m_Interactable) return false;
    for (const SceneObject* o = &Owner(); o; o = o->Parent()) {
        auto* g = o->GetComponent<CanvasGroup>();
        // A disabled group is skipped whole, its ignore-parents flag included.
        if (!g || !g->Enabled()) continue;
        if (!g->Interactable()) return false;
        // Tested after the group's own flag, so a group that ignores its parents can still block
        // its contents.
        if (g->IgnoreParentGroups()) break;
    }
    return true;
}

// Order is priority: a control both pressed and hovered reports Pressed, and a selected one shows
// Highlighted while hovered.
Selectable::State Selectable::CurrentState() const {
    if (!IsInteractable()) return State::Disabled;
    if (m_Pressed) return State::Pressed;
    if (m_Hovered) return State::Highlighted;
    if (m_Selected) return State::Selected;
    return State::Normal;
}

Color Selectable::CurrentTint() const {
    Color c;
    switch (CurrentState()) {
        case State::Normal: c = m_Colors.Normal; break;
        case State::Highlighted: c = m_Colors.Highlighted; break;
        case State::Pressed: c = m_Colors.Pressed; break;
        case State::Selected: c = m_Colors.Selected; break;
        case State::Disabled: c = m_Colors.Disabled; break;
    }
    return c * m_Colors.ColorMultiplier;
}

void Selectable::Select() {
    // m_Selected is not set here but in OnSelect. Without a current Runtime the call does nothing.
    if (Runtime* rt = Runtime::Current()) EventSystem::Get(*rt).SetSelected(&Owner());
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    m_Pressed = true;
    Select();
}

// Release, enter and exit skip the interactable check, so the flags stay true to the pointer while
// the control is disabled.
void Selectable::OnPointerUp(PointerEventData&) { m_Pressed = false; }
void Selectable::OnPointerEnter(PointerEventData&) { m_Hovered = true; }
void Selectable::OnPointerExit(PointerEventData&) { m_Hovered = false; }
void Selectable::OnSelect(BaseEventData&) { m_Selected = true; }
void Selectable::OnDeselect(BaseEventData&) { m_Selected = false; }

}  // namespace Engine
