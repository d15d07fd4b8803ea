/*
 * Shows a long list through a small set of reused item objects. InitChilds must come first: it
 * measures view and item, sizes the content and decides how many objects to keep, and UpdateChilds
 * creates and places them. Each frame OnFrame moves at most one object from each end to the other.
 * An item's index is not stored but read back from its position, and sibling order must follow
 * index order, since the first and last child are taken as the two ends.
 */
#include "components/scroll/ScrollLoop.h"

#include "engine/core/Instantiate.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <string>

using Engine::SceneObject;

namespace {

// Rounds up, so 250 / 100 gives 3; a zero or negative divisor gives 0 instead of casting an
// infinite value to int.
int CeilDiv(float a, float b) { return b > 0 ? static_cast<int>(std::ceil(a / b)) : 0; }

}  // namespace

void ScrollLoop::InitChilds(int count, SceneObject* itemTemplate, UpdateAction updateAction) {
    Engine::ScrollRect* view = m_ScrollRect.Get();
    Engine::RectTransform* grid = m_GridRect.Get();
    // These checks come before any member is written, so a refused call leaves the previous list
    // as it was.
    if (count <= 0 || !itemTemplate || !view || !grid) return;
    const auto* viewRect = view->Owner().GetComponent<Engine::RectTransform>();
    const auto* itemRect = itemTemplate->GetComponent<Engine::RectTransform>();
    if (!viewRect || !itemRect) return;

    m_ScrollRectSize = IsVertical() ? viewRect->GetRect().height : viewRect->GetRect().width;
    m_Template = itemTemplate;
    m_ItemCount = count;
    m_Update = std::move(updateAction);
    LineCount = std::max(LineCount, 1);
    // Rounded up: the last, partly filled line is a line too.
    m_LineSize = (count + LineCount - 1) / LineCount;
    m_ItemSize = itemRect->GetRect().Size() + Spacing;

    // ItemLength includes the spacing, and the last line needs none after it: 10 lines of 90 with
    // spacing 10 take 100 × 10 - 10 = 990.
    const float along = ItemLength() * static_cast<float>(m_LineSize) - (IsVertical() ? Spacing.y : Spacing.x);
    const float across = (IsVertical() ? m_ItemSize.x : m_ItemSize.y) * static_cast<float>(LineCount);
    using A = Engine::RectTransform::Axis;
    grid->SetSizeWithCurrentAnchors(IsVertical() ? A::Vertical : A::Horizontal, along);
    grid->SetSizeWithCurrentAnchors(IsVertical() ? A::Horizontal : A::Vertical, across);

    // One line more than fits, for when the first is partly scrolled out: a view of 250 and lines
    // of 100 give 3 + 1 = 4 lines, or 8 objects at two a line, never more than `count`.
    m_OneLineCacheCount = CeilDiv(m_ScrollRectSize, ItemLength()) + 1;
    m_TotleCacheCount = std::min(LineCount * m_OneLineCacheCount, count);
    UpdateChilds();
}

int ScrollLoop::StartIndex() const {
    const Engine::RectTransform* grid = m_GridRect.Get();
    if (!grid || ItemLength() == 0) return 0;
    const Engine::Vec2 p = grid->AnchoredPosition();
    // Scrolling forward raises y for vertical content but lowers x for horizontal, hence the sign.
    const float offset = IsVertical() ? p.y : -p.x;
    return std::clamp(static_cast<int>(std::floor(offset / ItemLength())), 0, m_LineSize);
}

void ScrollLoop::UpdateChilds() {
    Engine::RectTransform* grid = m_GridRect.Get();
    SceneObject* itemTemplate = m_Template.Get();
    if (!grid || m_TotleCacheCount <= 0) return;
    // Held back near the end so that the kept objects all get a valid index: with 20 items and 8
    // objects, `first` is at most 12.
    const int first = std::clamp(StartIndex() * LineCount, 0, m_ItemCount - m_TotleCacheCount);
    Engine::Transform& content = grid->GetTransform();
    for (int k = 0; k < m_TotleCacheCount; ++k) {
        SceneObject* item = nullptr;
        if (k < content.ChildCount()) {
            // Children are reused in sibling order, child k taking index first + k, which restores
            // the order the recycling steps rely on.
            item = &content.GetChild(k).Owner();
        } else if (itemTemplate) {
            item = Engine::Instantiate(*itemTemplate, &content);
            // A rectangle never laid out takes its place from its anchored position at its first
            // layout; laid out now (reading the position does it), it keeps the one SetItemPos gives.
            if (auto* rect = item->GetComponent<Engine::RectTransform>()) rect->AnchoredPosition();
        }
        if (!item) return;
        item->SetActive(true);
        SetItemPos(*item, first + k);
    }
}

void ScrollLoop::SetItemPos(SceneObject& item, int index) {
    if (index < 0 || index >= m_ItemCount) return;
    const float c = static_cast<float>(index % LineCount);
    const float r = static_cast<float>(index / LineCount);
    const Engine::Vec3 at = IsVertical() ? Engine::Vec3{m_ItemSize.x * c, -m_ItemSize.y * (r + 0.5f), 0}
                                         : Engine::Vec3{m_ItemSize.x * (r + 0.5f), -m_ItemSize.y * c, 0};
    item.GetTransform().SetLocalPosition(at);
    item.SetName("item" + std::to_string(index));
    if (m_Update) m_Update(index, item);
}

int ScrollLoop::LineOf(const SceneObject& item) const {
    const Engine::Vec3 p = item.GetTransform().LocalPosition();
    return static_cast<int>((IsVertical() ? -p.y : p.x) / ItemLength());
}

int ScrollLoop::GetChildIndex(const SceneObject& item) const {
    const Engine::Vec3 p = item.GetTransform().LocalPosition();
    const float acrossLength = IsVertical() ? m_ItemSize.x : m_ItemSize.y;
    const float across = IsVertical() ? p.x : -p.y;
    // Across the axis items sit on exact multiples, where truncation could slip to the column
    // below, so this rounds to the nearest.
    const int column = acrossLength > 0 ? static_cast<int>(std::lround(across / acrossLength)) : 0;
    return LineOf(item) * LineCount + column;
}

void ScrollLoop::UpdateStartPos() {
    Engine::RectTransform* grid = m_GridRect.Get();
    if (!grid || grid->GetTransform().ChildCount() == 0) return;
    SceneObject& first = grid->GetTransform().GetChild(0).Owner();
    // With 8 objects, index 0 becomes index 8. Past the end of the list MoveToEnd does nothing and
    // the object stays.
    if (LineOf(first) < StartIndex()) MoveToEnd(first, GetChildIndex(first) + m_TotleCacheCount);
}

void ScrollLoop::UpdateEndPos() {
    Engine::RectTransform* grid = m_GridRect.Get();
    if (!grid || grid->GetTransform().ChildCount() == 0) return;
    Engine::Transform& content = grid->GetTransform();
    SceneObject& last = content.GetChild(content.ChildCount() - 1).Owner();
    const int lastKeptLine = StartIndex() + (m_TotleCacheCount + LineCount - 1) / LineCount - 1;
    if (LineOf(last) > lastKeptLine) MoveToBegin(last, GetChildIndex(last) - m_TotleCacheCount);
}

void ScrollLoop::MoveToEnd(SceneObject& item, int index) {
    if (index >= m_ItemCount) return;
    SetItemPos(item, index);
    // Keeps sibling order equal to index order, so the next call finds the new first item at child
    // 0.
    item.GetTransform().SetAsLastSibling();
}

void ScrollLoop::MoveToBegin(SceneObject& item, int index) {
    if (index < 0) return;
    SetItemPos(item, index);
    item.GetTransform().SetAsFirstSibling();
}

void ScrollLoop::SetIndex(int index) {
    Engine::RectTransform* grid = m_GridRect.Get();
    if (!grid || m_ItemCount <= 0) return;
    const int line = index / LineCount;
    Engine::Vec2 p = grid->AnchoredPosition();
    if (IsVertical()) {
        const float most = std::max(0.0f, m_ItemSize.y * static_cast<float>(m_LineSize) - m_ScrollRectSize);
        p.y = std::clamp(m_ItemSize.y * static_cast<float>(line) + m_ItemSize.y * 0.5f - m_ScrollRectSize * 0.5f, 0.0f,
                         most);
    } else {
        p.x = -m_ItemSize.x * static_cast<float>(line) + m_ScrollRectSize * 0.5f - m_ItemSize.x * 0.5f;
    }
    // Must precede UpdateChilds, which reads the start line from this position. Refilling at once
    // spares a long jump the one-object-a-frame recycling.
    grid->SetAnchoredPosition(p);
    UpdateChilds();
}

void ScrollLoop::OnFrame() {
    // The length is zero until InitChilds has measured an item, and LineOf divides by it.
    if (ItemLength() == 0) return;
    UpdateStartPos();
    UpdateEndPos();
}
