#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/IDeselectHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/ISelectHandler.h"
#include "engine/ui/Graphic.h"

namespace Engine {

/// Base of the controls: interactable flag, a state from pointer and selection events,
/// and the tint the front end gives its target graphic in that state.
class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class State { Normal, Highlighted, Pressed, Selected, Disabled };

    bool Interactable() const { return m_Interactable; }
    void SetInteractable(bool on) { m_Interactable = on; }
    /// Interactable itself and not inside a non-interactable CanvasGroup.
    bool IsInteractable() const;
    Graphic* TargetGraphic() const { return m_TargetGraphic.Get(); }
    void SetTargetGraphic(Graphic* g) { m_TargetGraphic = g; }
    const ColorBlock& Colors() const { return m_Colors; }
    void SetColors(const ColorBlock& c) { m_Colors = c; }

    State CurrentState() const;
    Color CurrentTint() const;
    /// Makes this the event system's selection.
    void Select();

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnSelect(BaseEventData& e) override;
    void OnDeselect(BaseEventData& e) override;

    static void Describe(TypeBuilder<Selectable>& b);

protected:
    void OnCreate() override;
    void OnDisable() override;

private:
    bool m_Interactable = true;
    Ref<Graphic> m_TargetGraphic;
    ColorBlock m_Colors;
    bool m_Pressed = false;
    bool m_Hovered = false;
    bool m_Selected = false;
};

}  // namespace Engine
