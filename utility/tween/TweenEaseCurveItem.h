#pragma once

#include "engine/animation/Ease.h"
#include "engine/core/Vec3.h"

#include <array>
#include <vector>

namespace Orlo::Example {

/// One cell of the ease preview: the curve of an ease sampled over a plot of 2·Width by
/// 2·Height centred on the origin, the lines of value 0 and 1, and a playback indicator that
/// runs the ease over Duration seconds, forward or backward.
class TweenEaseCurveItem {
public:
    static constexpr int Samples = 100;

    void Init(Engine::Ease::Type type, float width, float height);
    void CreateCurve();
    /// Advances playback by `deltaTime` and moves the indicator.
    void Advance(float deltaTime);
    void Refresh();

    Engine::Ease::Type Type() const { return m_Type; }
    float Duration = 1;
    bool IsPlaying = true;
    bool IsPlayBackward = false;

    float Top() const { return m_Top; }
    float Bottom() const { return m_Bottom; }
    float NormalizedTime() const { return m_Time; }
    float EasedValue() const { return m_Value; }
    const std::vector<Engine::Vec3>& Curve() const { return m_Curve; }
    const std::array<Engine::Vec3, 2>& LineOfOne() const { return m_One; }
    const std::array<Engine::Vec3, 2>& LineOfZero() const { return m_Zero; }
    const std::array<Engine::Vec3, 3>& Indicator() const { return m_Indicator; }
    /// Heights of the bars above and below a value slider of `sliderHeight` that show how far
    /// the curve leaves 0..1.
    float BarAbove(float sliderHeight) const;
    float BarBelow(float sliderHeight) const;

private:
    float X(float t) const;
    float Y(float value) const;

    Engine::Ease::Type m_Type = Engine::Ease::Linear;
    float m_Width = 0, m_Height = 0;
    float m_Top = 1, m_Bottom = 0;
    float m_Y0 = 0, m_Y1 = 0;
    float m_Timer = 0, m_Time = 0, m_Value = 0;
    std::vector<Engine::Vec3> m_Curve;
    std::array<Engine::Vec3, 2> m_One{}, m_Zero{};
    std::array<Engine::Vec3, 3> m_Indicator{};
};

}  // namespace Orlo::Example
