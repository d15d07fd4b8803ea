/*
 * Holds handles to a group's toggles and switches off all, or all but one, on request. Toggles
 * register and unregister themselves; Toggle::Set asks ActiveToggles whether it may switch off and
 * calls NotifyToggleOn after switching on. Both ways of switching off end in SwitchOff.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/core/TypeBuilder.h"
#include "engine/ui/Toggle.h"

#include <algorithm>

namespace Engine {

void ToggleGroup::Describe(TypeBuilder<ToggleGroup>& b) {
    b.Base<Behaviour>().Field("allowSwitchOff", &ToggleGroup::m_AllowSwitchOff);
}

void ToggleGroup::RegisterToggle(Toggle& t) {
    // Handles of destroyed toggles read as null and are dropped here.
    std::erase_if(m_Toggles, [](const Ref<Toggle>& r) { return !r; });
    if (std::none_of(m_Toggles.begin(), m_Toggles.end(), [&](const Ref<Toggle>& r) { return r.Get() == &t; }))
        m_Toggles.push_back(&t);
}

void ToggleGroup::UnregisterToggle(Toggle& t) {
    std::erase_if(m_Toggles, [&](const Ref<Toggle>& r) { return !r || r.Get() == &t; });
}

std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> out;
    for (const auto& r : m_Toggles)
        if (Toggle* t = r.Get()) out.push_back(t);
    return out;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : Toggles())
        if (t->IsOn()) out.push_back(t);
    return out;
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

void ToggleGroup::SwitchOff(const Toggle* except, bool sendCallback) {
    // A callback may destroy any toggle, this group included: walk handles taken before
    // the first one, and touch nothing of the group after it.
    const std::vector<Ref<Toggle>> toggles = m_Toggles;
    // If a callback destroys the kept toggle, this handle matches nothing, and `except` is from
    // then on only tested for null.
    const Ref<Toggle> keep(const_cast<Toggle*>(except));
    for (const Ref<Toggle>& r : toggles) {
        Toggle* t = r.Get();
        // Tested anew at each step, since an earlier callback may have destroyed this toggle or
        // switched it off.
        if (!t || (except && t == keep.Get()) || !t->IsOn()) continue;
        // Written directly because Toggle::Set would refuse to turn off the last one when
        // AllowSwitchOff is false.
        t->m_IsOn = false;
        t->ShowMark();
        if (sendCallback) t->m_OnValueChanged(false);
    }
}

void ToggleGroup::NotifyToggleOn(Toggle& on, bool sendCallback) { SwitchOff(&on, sendCallback); }

void ToggleGroup::SetAllTogglesOff(bool sendCallback) { SwitchOff(nullptr, sendCallback); }

}  // namespace Engine
