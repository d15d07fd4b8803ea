#pragma once

#include "engine/core/Event.h"
#include "engine/ui/PersistentCall.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Selectable.h"

#include <vector>

namespace Engine {

/// Raises `OnClick`, then the template's listeners, when clicked while interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    Event<void()>& OnClick() { return m_OnClick; }
    const std::vector<PersistentCall>& PersistentListeners() const { return m_Listeners; }
    /// Clicks from code, under the same conditions as a pointer click.
    void Press();

    void OnPointerClick(PointerEventData& e) override;

    static void Describe(TypeBuilder<Button>& b);

private:
    Event<void()> m_OnClick;
    std::vector<PersistentCall> m_Listeners;
};

}  // namespace Engine
