#pragma once

#include "engine/ui/LayoutGroup.h"

namespace Engine {

/// A row or a column of children with spacing. Controlled sizes take the space shared
/// out (force expand) or keep each child's own size; uncontrolled children keep theirs
/// and, with force expand, sit in equal slots.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float Spacing() const { return m_Spacing; }
    void SetSpacing(float s) { m_Spacing = s; }
    bool ChildControlWidth() const { return m_ControlWidth; }
    bool ChildControlHeight() const { return m_ControlHeight; }
    void SetChildControlSize(bool width, bool height) { m_ControlWidth = width; m_ControlHeight = height; }
    bool ChildForceExpandWidth() const { return m_ExpandWidth; }
    bool ChildForceExpandHeight() const { return m_ExpandHeight; }
    void SetChildForceExpand(bool width, bool height) { m_ExpandWidth = width; m_ExpandHeight = height; }
    bool ReverseArrangement() const { return m_Reverse; }
    void SetReverseArrangement(bool on) { m_Reverse = on; }

    static void Describe(TypeBuilder<HorizontalOrVerticalLayoutGroup>& b);

protected:
    void Arrange(bool vertical);

private:
    float m_Spacing = 0.0f;
    bool m_ControlWidth = false, m_ControlHeight = false;
    bool m_ExpandWidth = true, m_ExpandHeight = true;
    bool m_Reverse = false;
    // Scratch of a layout pass, kept so that a pass does not allocate.
    std::vector<float> m_Along, m_Slots;
};

}  // namespace Engine
