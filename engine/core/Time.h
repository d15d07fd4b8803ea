#pragma once

#include <cstdint>

namespace Engine {

/// Clocks of one runtime. Scaled time stops while the time scale is 0; unscaled time and
/// the frame count keep running.
class Time {
public:
    /// Scaled seconds of this frame; inside a physics step, the fixed step.
    float DeltaTime() const { return m_InPhysicsStep ? FixedDeltaTime() : static_cast<float>(m_Delta); }
    float UnscaledDeltaTime() const { return static_cast<float>(m_UnscaledDelta); }
    /// Scaled seconds since start-up.
    float TimeSinceStart() const { return static_cast<float>(m_Time); }
    float UnscaledTime() const { return static_cast<float>(m_UnscaledTime); }
    double TimeExact() const { return m_Time; }
    double UnscaledTimeExact() const { return m_UnscaledTime; }
    /// Simulated physics time; advances by FixedDeltaTime per step.
    float PhysicsTime() const { return static_cast<float>(m_PhysicsTime); }
    double PhysicsTimeExact() const { return m_PhysicsTime; }
    float FixedDeltaTime() const { return m_FixedDelta; }
    void SetFixedDeltaTime(float seconds);
    float TimeScale() const { return m_TimeScale; }
    /// Negative scales are clamped to 0.
    void SetTimeScale(float scale) { m_TimeScale = scale > 0.0f ? scale : 0.0f; }
    /// A longer frame is cut to this much, which bounds the physics catch-up.
    float MaximumDeltaTime() const { return m_MaxDelta; }
    void SetMaximumDeltaTime(float seconds) { m_MaxDelta = seconds > m_FixedDelta ? seconds : m_FixedDelta; }
    std::int64_t FrameCount() const { return m_FrameCount; }
    std::int64_t PhysicsStepCount() const { return m_PhysicsSteps; }
    bool InPhysicsStep() const { return m_InPhysicsStep; }

private:
    friend class Runtime;

    double m_Delta = 0, m_UnscaledDelta = 0;
    double m_Time = 0, m_UnscaledTime = 0, m_PhysicsTime = 0;
    float m_FixedDelta = 0.02f;
    float m_TimeScale = 1.0f;
    float m_MaxDelta = 0.1f;
    std::int64_t m_FrameCount = 0;
    std::int64_t m_PhysicsSteps = 0;
    bool m_InPhysicsStep = false;
};

}  // namespace Engine
