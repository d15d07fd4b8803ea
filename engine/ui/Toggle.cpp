/*
 * Keeps a switch's state, its mark graphic and its group in step. Clicks and both public setters
 * go through Set, which applies the group's rule, changes state and mark, lets the group switch
 * the others off, and raises this toggle's own event last.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/TypeBuilder.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

namespace Engine {

void Toggle::Describe(TypeBuilder<Toggle>& b) {
    b.Base<Selectable>()
        .Field("isOn", &Toggle::m_IsOn)
        .Field("group", &Toggle::m_Group)
        .Field("graphic", &Toggle::m_Mark);
}

void Toggle::OnCreate() {
    Selectable::OnCreate();
    // Registering twice is harmless, because the group ignores a toggle it already holds.
    if (ToggleGroup* g = m_Group.Get()) g->RegisterToggle(*this);
    ShowMark();
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = m_Group.Get()) g->UnregisterToggle(*this);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = m_Group.Get()) old->UnregisterToggle(*this);
    m_Group = group;
    if (group) {
        group->RegisterToggle(*this);
        // Joining while on switches the new group's other toggles off, with their callbacks.
        if (m_IsOn) group->NotifyToggleOn(*this);
    }
}

void Toggle::SetMark(Graphic* g) {
    m_Mark = g;
    ShowMark();
}

void Toggle::ShowMark() {
    if (Graphic* g = m_Mark.Get()) g->SetEnabled(m_IsOn);
}

void Toggle::Set(bool on, bool notify) {
    ToggleGroup* group = m_Group.Get();
    // The last toggle on in a group that needs one stays on.
    if (!on && m_IsOn && group && !group->AllowSwitchOff() && group->ActiveToggles().size() <= 1) return;
    if (on == m_IsOn) return;
    // State and mark change before callbacks run, so listeners of the other toggles already see
    // this one on.
    m_IsOn = on;
    ShowMark();
    // The others' callbacks may destroy this toggle.
    const Ref<Toggle> self(this);
    if (on && group) group->NotifyToggleOn(*this, notify);
    if (notify && self) m_OnValueChanged(on);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsActiveAndEnabled() && IsInteractable()) SetIsOn(!m_IsOn);
}

}  // namespace Engine
