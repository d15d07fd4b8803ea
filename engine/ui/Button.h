#pragma once

#include "engine/core/Event.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Selectable.h"

namespace Engine {

/// Raises `OnClick` when clicked while interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    Event<void()>& OnClick() { return m_OnClick; }
    /// Clicks from code, under the same conditions as a pointer click.
    void Press();

    void OnPointerClick(PointerEventData& e) override;

    static void Describe(TypeBuilder<Button>& b);

private:
    Event<void()> m_OnClick;
};

}  // namespace Engine
