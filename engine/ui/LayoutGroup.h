#pragma once

#include "engine/core/Behaviour.h"
#include "engine/render/TextAnchor.h"
#include "engine/ui/RectOffset.h"

#include <vector>

namespace Engine {

class RectTransform;

/// Places the active children that have a RectTransform inside this element's rectangle.
/// It lays them out again every late frame; `SetLayout` does it at once. Placed children
/// are anchored at the top-left corner.
class LayoutGroup : public Behaviour {
public:
    const RectOffset& Padding() const { return m_Padding; }
    void SetPadding(RectOffset p) { m_Padding = p; }
    TextAnchor ChildAlignment() const { return m_ChildAlignment; }
    void SetChildAlignment(TextAnchor a) { m_ChildAlignment = a; }

    virtual void SetLayout() = 0;

    static void Describe(TypeBuilder<LayoutGroup>& b);

protected:
    void OnLateFrame() override { SetLayout(); }

    /// The children to place, in order; the list is kept between frames so a layout pass
    /// does not allocate.
    const std::vector<RectTransform*>& LayoutChildren();
    /// 0, 0.5 or 1 along x (left to right) or y (top to bottom) for the child alignment.
    float AlignX() const { return static_cast<float>(static_cast<int>(m_ChildAlignment) % 3) * 0.5f; }
    float AlignY() const { return static_cast<float>(static_cast<int>(m_ChildAlignment) / 3) * 0.5f; }
    /// Puts `child` with its top-left corner at (x, y) below the top-left of this rectangle.
    static void Place(RectTransform& child, float x, float y, Vec2 size);

private:
    RectOffset m_Padding;
    TextAnchor m_ChildAlignment = TextAnchor::UpperLeft;
    std::vector<RectTransform*> m_LayoutChildren;
};

}  // namespace Engine
