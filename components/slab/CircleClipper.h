#pragma once

#include "components/slab/ClipperBehaviour.h"

/// A circle of `radius` around its object, as a polygon of `segmentCount` points, clockwise
/// from the bottom.
class CircleClipper : public ClipperBehaviour {
public:
    static constexpr int MaxSegments = 4096;

    CircleClipper() = default;
    /// ArgumentOutOfRangeError for a radius that is not positive and finite, or a segment
    /// count outside 3..MaxSegments (Build checks the same of values a template set).
    CircleClipper(float radius, int segmentCount);

    float Radius() const { return m_Radius; }
    int SegmentCount() const { return m_SegmentCount; }
    static void Describe(Engine::TypeBuilder<CircleClipper>& b);

    void Build() override;
    ClipBounds GetBounds() const override;
    bool CheckBlockOverlapping(Engine::Vec2 p, float size) const override;

private:
    float m_Radius = 1.2f;
    int m_SegmentCount = 36;
    Engine::Vec2 m_Centre;
};
