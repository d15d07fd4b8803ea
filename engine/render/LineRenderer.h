#pragma once

#include "engine/render/Renderer.h"

#include <vector>

namespace Engine {

/// A polyline with a width and colour running from its first point to its last.
class LineRenderer : public Renderer {
public:
    int PositionCount() const { return static_cast<int>(m_Positions.size()); }
    /// New points start at the origin. Throws ArgumentOutOfRangeError below 0.
    void SetPositionCount(int count);
    /// Throws IndexOutOfRangeError outside 0..PositionCount-1.
    Vec3 GetPosition(int index) const;
    void SetPosition(int index, Vec3 p);
    void SetPositions(std::vector<Vec3> points) { m_Positions = std::move(points); }
    const std::vector<Vec3>& Positions() const { return m_Positions; }

    float StartWidth() const { return m_StartWidth; }
    float EndWidth() const { return m_EndWidth; }
    void SetWidth(float start, float end) { m_StartWidth = start; m_EndWidth = end; }
    Color StartColor() const { return m_StartColor; }
    Color EndColor() const { return m_EndColor; }
    void SetColors(Color start, Color end) { m_StartColor = start; m_EndColor = end; }
    /// Points are world positions, or local to the object when false.
    bool UseWorldSpace() const { return m_UseWorldSpace; }
    void SetUseWorldSpace(bool on) { m_UseWorldSpace = on; }
    bool Loop() const { return m_Loop; }
    void SetLoop(bool on) { m_Loop = on; }

    Bounds LocalBounds() const override;

    static void Describe(TypeBuilder<LineRenderer>& b);

private:
    void CheckIndex(int index) const;

    std::vector<Vec3> m_Positions;
    float m_StartWidth = 0.1f, m_EndWidth = 0.1f;
    Color m_StartColor = Color::White(), m_EndColor = Color::White();
    bool m_UseWorldSpace = true;
    bool m_Loop = false;
};

}  // namespace Engine
