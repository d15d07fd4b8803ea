#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <vector>

namespace Engine {

class Toggle;

/// Keeps at most one of its toggles on (exactly one unless switching off is allowed).
class ToggleGroup : public Behaviour {
public:
    bool AllowSwitchOff() const { return m_AllowSwitchOff; }
    void SetAllowSwitchOff(bool on) { m_AllowSwitchOff = on; }

    void RegisterToggle(Toggle& t);
    void UnregisterToggle(Toggle& t);
    /// Switches every other toggle of the group off.
    void NotifyToggleOn(Toggle& t, bool sendCallback = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    std::vector<Toggle*> Toggles() const;
    void SetAllTogglesOff(bool sendCallback = true);

    static void Describe(TypeBuilder<ToggleGroup>& b);

private:
    void SwitchOff(const Toggle* except, bool sendCallback);
    std::vector<Ref<Toggle>> m_Toggles;
    bool m_AllowSwitchOff = false;
};

}  // namespace Engine
