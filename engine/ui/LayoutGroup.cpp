/*
 * Lays out children in a row or a column. SetLayout, run at once or each late frame, calls
 * Arrange, which collects the children, measures them in a first pass and positions them in a
 * second through Place. Both directions share this code by swapping the roles of width and height.
 * Positions are computed downwards from the top-left corner and turned into anchored positions
 * only in Place.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <algorithm>

namespace Engine {

void LayoutGroup::Describe(TypeBuilder<LayoutGroup>& b) {
    b.Base<Behaviour>().Field("padding", &LayoutGroup::m_Padding).Field("childAlignment", &LayoutGroup::m_ChildAlignment);
}

// Refills one shared list, so the returned reference shows the new content after the next call.
// Inactive children and those about to be destroyed are left out and take no slot.
const std::vector<RectTransform*>& LayoutGroup::LayoutChildren() {
    m_LayoutChildren.clear();
    for (const auto& child : Owner().Children())
        if (child->ActiveSelf() && !child->IsPendingDestroy())
            if (auto* rt = child->GetComponent<RectTransform>()) m_LayoutChildren.push_back(rt);
    return m_LayoutChildren;
}

void LayoutGroup::Place(RectTransform& child, float x, float y, Vec2 size) {
    child.SetAnchors({0, 1}, {0, 1});
    child.SetSizeDelta(size);
    Vec2 pivot = child.Pivot();
    // The anchored position is that of the pivot, and y grows upwards, hence the minus. A 100 x 40
    // child at (10, 20) with a centred pivot gets (60, -40).
    child.SetAnchoredPosition({x + size.x * pivot.x, -(y + size.y * (1.0f - pivot.y))});
}

void HorizontalOrVerticalLayoutGroup::Describe(TypeBuilder<HorizontalOrVerticalLayoutGroup>& b) {
    b.Base<LayoutGroup>()
        .Field("spacing", &HorizontalOrVerticalLayoutGroup::m_Spacing)
        .Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::m_ControlWidth)
        .Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::m_ControlHeight)
        .Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::m_ExpandWidth)
        .Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::m_ExpandHeight)
        .Field("reverseArrangement", &HorizontalOrVerticalLayoutGroup::m_Reverse);
}

void HorizontalLayoutGroup::Describe(TypeBuilder<HorizontalLayoutGroup>& b) { b.Base<HorizontalOrVerticalLayoutGroup>(); }
void VerticalLayoutGroup::Describe(TypeBuilder<VerticalLayoutGroup>& b) { b.Base<HorizontalOrVerticalLayoutGroup>(); }

void HorizontalOrVerticalLayoutGroup::Arrange(bool vertical) {
    auto* own = GetComponent<RectTransform>();
    if (!own) return;
    const std::vector<RectTransform*>& children = LayoutChildren();
    // Also keeps the division by the child count below from dividing by zero.
    if (children.empty()) return;
    const std::size_t count = children.size();
    // Both passes go through this mapping, so entry i of the scratch lists belongs to the same
    // child in each, reversed or not.
    auto child = [&](std::size_t i) -> RectTransform& { return *children[m_Reverse ? count - 1 - i : i]; };
    const RectOffset& pad = Padding();
    Vec2 size = own->GetRect().Size();
    float innerX = size.x - pad.Horizontal(), innerY = size.y - pad.Vertical();
    // "Along" is the axis the children follow each other on; "across" the other one.
    float innerAlong = vertical ? innerY : innerX, innerAcross = vertical ? innerX : innerY;
    bool controlAlong = vertical ? m_ControlHeight : m_ControlWidth;
    bool controlAcross = vertical ? m_ControlWidth : m_ControlHeight;
    bool expandAlong = vertical ? m_ExpandHeight : m_ExpandWidth;
    bool expandAcross = vertical ? m_ExpandWidth : m_ExpandHeight;
    float alignAlong = vertical ? AlignY() : AlignX(), alignAcross = vertical ? AlignX() : AlignY();

    auto n = static_cast<float>(children.size());
    // An equal part of the space left after the gaps: 320 inside with spacing 10 and three
    // children gives (320 - 20) / 3 = 100.
    float share = (innerAlong - m_Spacing * (n - 1.0f)) / n;
    m_Along.clear();
    m_Slots.clear();
    float total = 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        Vec2 s = child(i).GetRect().Size();
        // The child's own length; it hides the outer `own` pointer inside this loop.
        float own = vertical ? s.y : s.x;
        float a = controlAlong && expandAlong ? share : own;
        // A slot grows with a child that is longer than its share: with a share of 100, a child of
        // 150 gets 150 and one of 60 gets 100.
        float slot = expandAlong ? std::max(a, share) : a;
        m_Along.push_back(a);
        m_Slots.push_back(slot);
        total += slot;
    }
    total += m_Spacing * (n - 1.0f);
    // Spare space goes in front according to the alignment: 300 inside, 200 used and centred
    // starts 50 in. When the children need more than there is, the row starts at the padding and
    // runs over the far end.
    float cursor = (vertical ? pad.Top : pad.Left) + std::max(0.0f, innerAlong - total) * alignAlong;
    for (std::size_t i = 0; i < count; ++i) {
        RectTransform& c = child(i);
        Vec2 s = c.GetRect().Size();
        float ownAcross = vertical ? s.x : s.y;
        float across = controlAcross && expandAcross ? innerAcross : ownAcross;
        // Not clamped, unlike the start above: a centred child that is too large sticks out
        // equally on both sides.
        float acrossPos = (vertical ? pad.Left : pad.Top) + (innerAcross - across) * alignAcross;
        // Aligns the child within its slot: 60 in a slot of 100, centred, moves it by 20.
        float alongPos = cursor + (m_Slots[i] - m_Along[i]) * alignAlong;
        if (vertical) Place(c, acrossPos, alongPos, {across, m_Along[i]});
        else Place(c, alongPos, acrossPos, {m_Along[i], across});
        cursor += m_Slots[i] + m_Spacing;
    }
}

}  // namespace Engine
