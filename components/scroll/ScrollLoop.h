#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

#include <functional>

namespace Engine {
class SceneObject;
}

/// A long list in a scrolling view with only a screenful of item objects (plus one line): as
/// the content scrolls, an item that leaves one end moves to the other and the update callback
/// fills it with the data of its new index. Items are placed from the content's top-left
/// corner (vertical) or left edge (horizontal), `lineCount` across the scrolling axis.
///
/// With several items a line, item i sits on line i / lineCount; the list keeps whole lines
/// (line × lineCount is the first item kept) and SetIndex centres the line holding the index.
class ScrollLoop : public Engine::Behaviour {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    using UpdateAction = std::function<void(int index, Engine::SceneObject& item)>;

    Engine::ScrollRect* ScrollRectView() const { return m_ScrollRect.Get(); }
    void SetScrollRect(Engine::ScrollRect* view) { m_ScrollRect = view; }
    Engine::RectTransform* GridRect() const { return m_GridRect.Get(); }
    void SetGridRect(Engine::RectTransform* grid) { m_GridRect = grid; }
    Engine::Vec2 Spacing;
    Axis ScrollAxis = Axis::Vertical;
    int LineCount = 1;  ///< items per line across the axis; values below 1 count as 1

    /// Sets the list up for `count` items copied from `itemTemplate` and fills it; nothing
    /// when `count` is 0 or below or there is no template.
    void InitChilds(int count, Engine::SceneObject* itemTemplate, UpdateAction updateAction);

    /// The first visible line: offset ÷ item length, clamped to [0, line count].
    int StartIndex() const;
    int EndIndex() const { return StartIndex() + m_OneLineCacheCount - 1; }
    int GetMaxIndex(int minIndex) const { return minIndex + m_OneLineCacheCount - 1; }
    int ItemCount() const { return m_ItemCount; }
    int LineSize() const { return m_LineSize; }
    int OneLineCacheCount() const { return m_OneLineCacheCount; }
    int TotleCacheCount() const { return m_TotleCacheCount; }
    Engine::Vec2 ItemSize() const { return m_ItemSize; }
    bool IsInner(int index) const { return StartIndex() <= index && index <= StartIndex() + m_OneLineCacheCount - 1; }

    /// Scrolls so the line holding `index` is centred, then refills the items.
    void SetIndex(int index);
    /// Places the kept items from the first visible line on (making missing ones).
    void UpdateChilds();
    void SetItemPos(Engine::SceneObject& item, int index);
    /// The index an item object stands for, read from where it is placed.
    int GetChildIndex(const Engine::SceneObject& item) const;
    /// One step of recycling at each end (at most one object each a frame).
    void UpdateStartPos();
    void UpdateEndPos();
    void MoveToEnd(Engine::SceneObject& item, int index);
    void MoveToBegin(Engine::SceneObject& item, int index);

private:
    void OnFrame() override;
    bool IsVertical() const { return ScrollAxis == Axis::Vertical; }
    float ItemLength() const { return IsVertical() ? m_ItemSize.y : m_ItemSize.x; }
    int LineOf(const Engine::SceneObject& item) const;

    Engine::Ref<Engine::ScrollRect> m_ScrollRect;
    Engine::Ref<Engine::RectTransform> m_GridRect;
    Engine::Ref<Engine::SceneObject> m_Template;
    UpdateAction m_Update;
    int m_ItemCount = 0;
    int m_LineSize = 0;
    Engine::Vec2 m_ItemSize;
    float m_ScrollRectSize = 0;
    int m_OneLineCacheCount = 0;
    int m_TotleCacheCount = 0;
};
