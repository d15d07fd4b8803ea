#pragma once

#include "engine/core/Event.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IInitializePotentialDragHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

/// A value between a minimum and a maximum, set by pressing or dragging along the
/// slider's own rectangle. The fill rectangle's far anchor follows the value.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float MinValue() const { return m_Min; }
    float MaxValue() const { return m_Max; }
    void SetRange(float min, float max);
    bool WholeNumbers() const { return m_WholeNumbers; }
    void SetWholeNumbers(bool on);
    float Value() const { return m_Value; }
    /// Clamped to the range (and rounded for whole numbers); notifies when it changed.
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float NormalizedValue() const;
    void SetNormalizedValue(float t);
    Direction GetDirection() const { return m_Direction; }
    void SetDirection(Direction d);
    RectTransform* FillRect() const { return m_FillRect.Get(); }
    void SetFillRect(RectTransform* r);
    Event<void(float)>& OnValueChanged() { return m_OnValueChanged; }

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;

    static void Describe(TypeBuilder<Slider>& b);

protected:
    void OnCreate() override;

private:
    void Set(float v, bool notify);
    void UpdateVisuals();
    void SetFromPointer(const PointerEventData& e);

    float m_Min = 0.0f, m_Max = 1.0f;
    bool m_WholeNumbers = false;
    float m_Value = 0.0f;
    Direction m_Direction = Direction::LeftToRight;
    Ref<RectTransform> m_FillRect;
    Event<void(float)> m_OnValueChanged;
};

}  // namespace Engine
