/*
 * Holds a number within a range and shows it through the anchors of a fill rectangle. Value
 * changes pass through Set, which clamps, rounds, redraws the fill and then notifies. Pointer
 * input goes through SetFromPointer, which turns a screen point into a fraction along the slider
 * and hands it to SetNormalizedValue.
 */
#include "engine/ui/Slider.h"

#include "engine/core/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

namespace Engine {

void Slider::Describe(TypeBuilder<Slider>& b) {
    b.Base<Selectable>()
        .Field("minValue", &Slider::m_Min)
        .Field("maxValue", &Slider::m_Max)
        .Field("wholeNumbers", &Slider::m_WholeNumbers)
        .Field("value", &Slider::m_Value)
        .Field("direction", &Slider::m_Direction)
        .Field("fillRect", &Slider::m_FillRect);
}

void Slider::OnCreate() {
    Selectable::OnCreate();
    // Template values may lie outside the range, so they are clamped once, without notifying.
    Set(m_Value, false);
    UpdateVisuals();
}

void Slider::SetRange(float min, float max) {
    m_Min = min;
    m_Max = max;
    // Narrowing 0 to 10 down to 0 to 5 turns a value of 8 into 5 and raises the event.
    Set(m_Value, true);
}

void Slider::SetWholeNumbers(bool on) {
    m_WholeNumbers = on;
    Set(m_Value, true);
}

void Slider::SetDirection(Direction d) {
    m_Direction = d;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* r) {
    m_FillRect = r;
    UpdateVisuals();
}

float Slider::NormalizedValue() const {
    // An empty range has no fraction to compute; it reads as 0, which leaves the fill empty.
    if (m_Max == m_Min) return 0.0f;
    return Mathf::InverseLerp(m_Min, m_Max, m_Value);
}

void Slider::SetNormalizedValue(float t) { SetValue(Mathf::LerpUnclamped(m_Min, m_Max, Mathf::Clamp01(t))); }

void Slider::Set(float v, bool notify) {
    // Sorted because the range may be given reversed, with the minimum above the maximum.
    float lo = std::min(m_Min, m_Max), hi = std::max(m_Min, m_Max);
    v = Mathf::Clamp(v, lo, hi);
    if (m_WholeNumbers) v = std::round(v);
    bool changed = v != m_Value;
    m_Value = v;
    UpdateVisuals();
    // Comes after the value is stored and the fill moved, so a listener reading the slider sees
    // the new state.
    if (changed && notify) m_OnValueChanged(v);
}

void Slider::UpdateVisuals() {
    RectTransform* fill = m_FillRect.Get();
    if (!fill) return;
    float t = NormalizedValue();
    // Starting from the full box clears what an earlier direction left on the other axis.
    // RightToLeft at t = 0.25 sets lo.x to 0.75, filling the right quarter.
    Vec2 lo{0, 0}, hi{1, 1};
    switch (m_Direction) {
        case Direction::LeftToRight: hi.x = t; break;
        case Direction::RightToLeft: lo.x = 1.0f - t; break;
        case Direction::BottomToTop: hi.y = t; break;
        case Direction::TopToBottom: lo.y = 1.0f - t; break;
    }
    fill->SetAnchors(lo, hi);
}

void Slider::SetFromPointer(const PointerEventData& e) {
    auto* rt = GetComponent<RectTransform>();
    if (!rt) return;
    auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, e.Position, e.PressEventCamera.Get());
    if (!local) return;
    Rect r = rt->GetRect();
    bool horizontal = m_Direction == Direction::LeftToRight || m_Direction == Direction::RightToLeft;
    // The local origin is the pivot, so r.x is subtracted first: at width 200 and pivot 0.5, a
    // local x of 50 gives (50 + 100) / 200 = 0.75, or 0.25 once flipped for RightToLeft. Points
    // past the ends are clamped by SetNormalizedValue.
    float t = horizontal ? (r.width > 0 ? (local->x - r.x) / r.width : 0.0f)
                         : (r.height > 0 ? (local->y - r.y) / r.height : 0.0f);
    if (m_Direction == Direction::RightToLeft || m_Direction == Direction::TopToBottom) t = 1.0f - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    // Checked again because the base method returns without a sign when the control is not
    // interactable.
    if (IsInteractable()) SetFromPointer(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (IsActiveAndEnabled() && IsInteractable()) SetFromPointer(e);
}

// Lets the value follow the pointer from the first movement.
void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.UseDragThreshold = false; }

}  // namespace Engine
