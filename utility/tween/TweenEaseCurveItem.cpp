/*
 * Fits an ease curve into a plot rectangle and steps a looping playback over it. Init stores half
 * the size and calls CreateCurve, which finds the value range and sets the scale that X and Y use.
 * Advance then moves time and value, and Refresh rebuilds the indicator from them.
 */
#include "utility/tween/TweenEaseCurveItem.h"

#include <algorithm>

namespace Orlo::Example {
namespace {

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

void TweenEaseCurveItem::Init(Engine::Ease::Type type, float width, float height) {
    m_Type = type;
    m_Width = width * 0.5f;
    m_Height = height * 0.5f;
    CreateCurve();
}

void TweenEaseCurveItem::CreateCurve() {
    // Starting from 1 and 0 keeps both value lines inside the plot and the range at least 1, so
    // the divisions by it hold.
    m_Top = 1;
    m_Bottom = 0;
    std::array<float, Samples> values{};
    for (int i = 0; i < Samples; ++i) {
        values[static_cast<std::size_t>(i)] = Engine::Ease::Evaluate(m_Type, static_cast<float>(i) / Samples);
        m_Top = std::max(m_Top, values[static_cast<std::size_t>(i)]);
        m_Bottom = std::min(m_Bottom, values[static_cast<std::size_t>(i)]);
    }
    const float range = m_Top - m_Bottom;
    // With values from -0.1 to 1.1 and a half height of 60, value 0 lands at -50 and value 1 at
    // 50.
    m_Y0 = Lerp(-m_Height, m_Height, -m_Bottom / range);
    m_Y1 = Lerp(-m_Height, m_Height, (1 - m_Bottom) / range);
    m_One = {Engine::Vec3{-m_Width, m_Y1, -0.5f}, Engine::Vec3{m_Width, m_Y1, -0.5f}};
    m_Zero = {Engine::Vec3{-m_Width, m_Y0, -0.5f}, Engine::Vec3{m_Width, m_Y0, -0.5f}};
    m_Curve.clear();
    // A second pass is needed because Y depends on the range of the whole curve. The last sample
    // is at 0.99, not 1.
    for (int i = 0; i < Samples; ++i) {
        const float t = static_cast<float>(i) / Samples;
        m_Curve.push_back({X(t), Y(values[static_cast<std::size_t>(i)]), -1});
    }
    Refresh();
}

float TweenEaseCurveItem::X(float t) const { return Lerp(-m_Width, m_Width, t); }
float TweenEaseCurveItem::Y(float value) const { return Lerp(m_Y0, m_Y1, value); }

// For a top of 1.1, a bottom of -0.1 and a slider of 120, each bar is 10 high.
float TweenEaseCurveItem::BarAbove(float sliderHeight) const { return sliderHeight * (m_Top - 1) / (m_Top - m_Bottom); }
float TweenEaseCurveItem::BarBelow(float sliderHeight) const { return -sliderHeight * m_Bottom / (m_Top - m_Bottom); }

void TweenEaseCurveItem::Advance(float deltaTime) {
    if (!IsPlaying) return;
    // A cell of no length shows its end: the time would divide by zero.
    if (!(Duration > 0)) {
        m_Timer = 0;
        m_Time = 1;
    } else if (!IsPlayBackward) {
        m_Timer += deltaTime;
        // The overshoot is dropped at the wrap, so forward playback restarts at exactly 0.
        if (m_Timer >= Duration) m_Timer = 0;
        m_Time = m_Timer / Duration;
    } else {
        m_Timer -= deltaTime;
        // Backward playback starting from timer 0 jumps to the end on its first step.
        if (m_Timer <= 0) m_Timer = Duration;
        m_Time = m_Timer / Duration;
    }
    m_Value = Engine::Ease::Evaluate(m_Type, m_Time);
    Refresh();
}

void TweenEaseCurveItem::Refresh() {
    const float x = X(m_Time);
    m_Indicator = {Engine::Vec3{x, m_Y0, -1}, Engine::Vec3{x, Y(m_Value), -1}, Engine::Vec3{m_Width, Y(m_Value), -1}};
}

}  // namespace Orlo::Example
