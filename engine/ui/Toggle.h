#pragma once

#include "engine/core/Event.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ToggleGroup.h"

namespace Engine {

/// An on/off switch; its mark graphic is enabled while on. In a group, switching one on
/// switches the others off, and the last one on stays on unless the group allows none.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    bool IsOn() const { return m_IsOn; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    Event<void(bool)>& OnValueChanged() { return m_OnValueChanged; }
    ToggleGroup* Group() const { return m_Group.Get(); }
    void SetGroup(ToggleGroup* group);
    Graphic* Mark() const { return m_Mark.Get(); }
    void SetMark(Graphic* g);

    void OnPointerClick(PointerEventData& e) override;

    static void Describe(TypeBuilder<Toggle>& b);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowMark();

    bool m_IsOn = false;
    Ref<ToggleGroup> m_Group;
    Ref<Graphic> m_Mark;
    Event<void(bool)> m_OnValueChanged;
};

}  // namespace Engine
