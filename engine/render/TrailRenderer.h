#pragma once

#include "engine/render/Renderer.h"

#include <vector>

namespace Engine {

/// A fading tail behind a moving object. It records its object's world position every
/// late frame while emitting and drops points older than `Time` seconds.
class TrailRenderer : public Renderer {
public:
    float Time() const { return m_Time; }
    void SetTime(float seconds) { m_Time = seconds; }
    float StartWidth() const { return m_StartWidth; }
    float EndWidth() const { return m_EndWidth; }
    void SetWidth(float start, float end) { m_StartWidth = start; m_EndWidth = end; }
    bool Emitting() const { return m_Emitting; }
    void SetEmitting(bool on) { m_Emitting = on; }

    struct Point {
        Vec3 Position;
        float Age = 0.0f;
    };
    const std::vector<Point>& Points() const { return m_Points; }
    /// Removes every point: the tail starts again from the object.
    void Clear() { m_Points.clear(); }

    Bounds LocalBounds() const override;

    static void Describe(TypeBuilder<TrailRenderer>& b);

protected:
    void OnLateFrame() override;

private:
    float m_Time = 5.0f;
    float m_StartWidth = 1.0f, m_EndWidth = 0.0f;
    bool m_Emitting = true;
    float m_MinVertexDistance = 0.1f;
    std::vector<Point> m_Points;
};

}  // namespace Engine
