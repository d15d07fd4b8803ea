#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IInitializePotentialDragHandler.h"
#include "engine/ui/IScrollHandler.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

/// A scroll view: dragging (or scrolling) moves the content rectangle inside the viewport
/// (the view's own rectangle unless one is set). Clamped and elastic views keep the content
/// covering the viewport; elastic ones allow overshoot while dragging and settle on release.
class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    RectTransform* Content() const { return m_Content.Get(); }
    void SetContent(RectTransform* rt) { m_Content = rt; }
    RectTransform* Viewport() const;
    void SetViewport(RectTransform* rt) { m_Viewport = rt; }
    bool Horizontal() const { return m_Horizontal; }
    bool Vertical() const { return m_Vertical; }
    void SetAxes(bool horizontal, bool vertical) { m_Horizontal = horizontal; m_Vertical = vertical; }
    MovementType Movement() const { return m_Movement; }
    void SetMovement(MovementType m) { m_Movement = m; }
    float ScrollSensitivity() const { return m_ScrollSensitivity; }
    void SetScrollSensitivity(float s) { m_ScrollSensitivity = s; }
    bool IsDragging() const { return m_Dragging; }

    /// 0 at the left or bottom end, 1 at the right or top end; 0 when the content fits.
    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 p);
    Event<void(Vec2)>& OnValueChanged() { return m_OnValueChanged; }

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;

    static void Describe(TypeBuilder<ScrollRect>& b);

private:
    struct Span {
        Vec2 Min, Max;
    };
    /// The content's rectangle in viewport space, grown to the viewport where it is smaller.
    Span ContentSpan() const;
    Span ViewSpan() const;
    /// How far the content must move to cover the viewport again.
    Vec2 CalculateOffset(Vec2 delta) const;
    void SetContentPosition(Vec2 anchored);

    Ref<RectTransform> m_Content;
    Ref<RectTransform> m_Viewport;
    bool m_Horizontal = true;
    bool m_Vertical = true;
    MovementType m_Movement = MovementType::Elastic;
    float m_ScrollSensitivity = 1.0f;
    bool m_Dragging = false;
    Vec2 m_PointerStart;
    Vec2 m_ContentStart;
    Event<void(Vec2)> m_OnValueChanged;
};

}  // namespace Engine
