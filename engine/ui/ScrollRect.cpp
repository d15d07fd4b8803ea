/*
 * Scrolls by changing the content's anchored position while measuring in the viewport's local
 * space. The drag and wheel handlers work out a move, CalculateOffset corrects it where the
 * movement type asks for that, and SetContentPosition applies it and raises the change event.
 * OnBeginDrag records the pointer and content starting points that OnDrag measures from until
 * OnEndDrag. The private helpers other than CalculateOffset expect content to be set, so their
 * callers check first.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

#include <algorithm>

namespace Engine {

void ScrollRect::Describe(TypeBuilder<ScrollRect>& b) {
    b.Base<Behaviour>()
        .Field("content", &ScrollRect::m_Content)
        .Field("viewport", &ScrollRect::m_Viewport)
        .Field("horizontal", &ScrollRect::m_Horizontal)
        .Field("vertical", &ScrollRect::m_Vertical)
        .Field("movementType", &ScrollRect::m_Movement)
        .Field("scrollSensitivity", &ScrollRect::m_ScrollSensitivity);
}

RectTransform* ScrollRect::Viewport() const {
    if (RectTransform* v = m_Viewport.Get()) return v;
    return GetComponent<RectTransform>();
}

ScrollRect::Span ScrollRect::ViewSpan() const {
    Rect r = Viewport()->GetRect();
    return {r.Min(), r.Max()};
}

ScrollRect::Span ScrollRect::ContentSpan() const {
    RectTransform* view = Viewport();
    RectTransform* content = m_Content.Get();
    Mat4 toView = view->GetTransform().WorldToLocal();
    auto corners = content->WorldCorners();
    Vec2 mn = toView.MultiplyPoint(corners[0]).XY(), mx = mn;
    // The content may be rotated or scaled against the view, so its bounds come from all four
    // corners.
    for (const Vec3& c : corners) {
        Vec2 p = toView.MultiplyPoint(c).XY();
        mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
        mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
    }
    // Content smaller than the view is treated as filling it, held at its pivot.
    Span view2 = ViewSpan();
    Vec2 pivot = content->Pivot();
    for (int axis = 0; axis < 2; ++axis) {
        float& lo = axis == 0 ? mn.x : mn.y;
        float& hi = axis == 0 ? mx.x : mx.y;
        float viewSize = axis == 0 ? view2.Max.x - view2.Min.x : view2.Max.y - view2.Min.y;
        // In a view 100 high, content 60 high leaves an excess of 40. With a pivot y of 1, lo
        // drops by 40 and hi stays, which holds the content at its top.
        float excess = viewSize - (hi - lo);
        if (excess > 0.0f) {
            float p = axis == 0 ? pivot.x : pivot.y;
            lo -= excess * p;
            hi += excess * (1.0f - p);
        }
    }
    return {mn, mx};
}

// Returns the correction to add to delta, not the corrected move. If the view spans 0 to 100 and
// the moved content 10 to 210, the offset is -10. ContentSpan is at least as large as the view, so
// at most one side of an axis shows a gap.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    if (m_Movement == MovementType::Unrestricted || !m_Content) return {};
    Span view = ViewSpan();
    Span c = ContentSpan();
    c.Min += delta;
    c.Max += delta;
    Vec2 offset;
    if (m_Horizontal) {
        if (c.Min.x > view.Min.x) offset.x = view.Min.x - c.Min.x;
        else if (c.Max.x < view.Max.x) offset.x = view.Max.x - c.Max.x;
    }
    if (m_Vertical) {
        if (c.Max.y < view.Max.y) offset.y = view.Max.y - c.Max.y;
        else if (c.Min.y > view.Min.y) offset.y = view.Min.y - c.Min.y;
    }
    return offset;
}

void ScrollRect::SetContentPosition(Vec2 anchored) {
    RectTransform* content = m_Content.Get();
    Vec2 now = content->AnchoredPosition();
    // A locked axis keeps its current coordinate, whatever the caller asked for.
    if (!m_Horizontal) anchored.x = now.x;
    if (!m_Vertical) anchored.y = now.y;
    if (anchored == now) return;
    content->SetAnchoredPosition(anchored);
    // Raised after the move, so listeners receive the new position; a request that changes nothing
    // returns earlier and stays silent.
    m_OnValueChanged(NormalizedPosition());
}

Vec2 ScrollRect::NormalizedPosition() const {
    if (!m_Content) return {};
    Span view = ViewSpan(), c = ContentSpan();
    auto axis = [](float vMin, float vMax, float cMin, float cMax) {
        // For a view of 0 to 100 and content of -50 to 250, range is 200 and the result is 50 /
        // 200 = 0.25.
        float range = (cMax - cMin) - (vMax - vMin);
        return range > 0.0f ? (vMin - cMin) / range : 0.0f;
    };
    return {axis(view.Min.x, view.Max.x, c.Min.x, c.Max.x), axis(view.Min.y, view.Max.y, c.Min.y, c.Max.y)};
}

void ScrollRect::SetNormalizedPosition(Vec2 p) {
    if (!m_Content) return;
    Span view = ViewSpan(), c = ContentSpan();
    Vec2 now = NormalizedPosition();
    float rangeX = (c.Max.x - c.Min.x) - (view.Max.x - view.Min.x);
    float rangeY = (c.Max.y - c.Min.y) - (view.Max.y - view.Min.y);
    // The content moves against the scroll direction: with a range of 200, going from 0.25 to 0.75
    // moves it by -100. p is used as given, so values beyond 0 to 1 carry the content past the
    // view's edge.
    Vec2 move{rangeX > 0 ? -(p.x - now.x) * rangeX : 0.0f, rangeY > 0 ? -(p.y - now.y) * rangeY : 0.0f};
    SetContentPosition(m_Content->AnchoredPosition() + move);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!IsActiveAndEnabled() || !m_Content) return;
    // From the press, so the content keeps up with the finger across the drag threshold too.
    auto local =
        RectTransformUtility::ScreenPointToLocalPointInRectangle(*Viewport(), e.PressPosition, e.PressEventCamera.Get());
    if (!local) return;
    m_PointerStart = *local;
    m_ContentStart = m_Content->AnchoredPosition();
    // Set last, so a drag that could not record its starting points is ignored by OnDrag.
    m_Dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!m_Dragging || !IsActiveAndEnabled() || !m_Content) return;
    auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(*Viewport(), e.Position, e.PressEventCamera.Get());
    if (!local) return;
    // Measured from the start of the drag rather than the last event, so a clamped drag picks up
    // again once the pointer has come back over the distance it overshot.
    Vec2 target = m_ContentStart + (*local - m_PointerStart);
    Vec2 delta = target - m_Content->AnchoredPosition();
    if (!m_Horizontal) delta.x = 0;
    if (!m_Vertical) delta.y = 0;
    if (m_Movement == MovementType::Clamped) delta += CalculateOffset(delta);
    SetContentPosition(m_Content->AnchoredPosition() + delta);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    if (!m_Dragging) return;
    // Cleared before the settling move, so listeners to the change event already see the drag as
    // over. There is no enabled check, so a view disabled during the drag can still end it.
    m_Dragging = false;
    // Elastic views settle back inside at once; the front end may animate the move.
    if (m_Movement == MovementType::Elastic && m_Content)
        SetContentPosition(m_Content->AnchoredPosition() + CalculateOffset({}));
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!IsActiveAndEnabled() || !m_Content) return;
    Vec2 d = e.ScrollDelta * m_ScrollSensitivity;
    // Scrolling up moves the content down to show what lies above; one-axis views take either wheel.
    d.y = -d.y;
    // The stronger axis wins: a d of (3, -1) in a vertical view scrolls by 3.
    if (m_Vertical && !m_Horizontal && std::abs(d.x) > std::abs(d.y)) d.y = d.x;
    if (m_Horizontal && !m_Vertical && std::abs(d.y) > std::abs(d.x)) d.x = d.y;
    // Elastic views are held in bounds here too, since a wheel step has no release on which to
    // settle.
    if (m_Movement != MovementType::Unrestricted) d += CalculateOffset(d);
    SetContentPosition(m_Content->AnchoredPosition() + d);
    e.Use();
}

}  // namespace Engine
