#pragma once

#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/core/Vec3.h"

#include <array>
#include <optional>
#include <string>

namespace Engine {

class Transform;

/// The rectangle of a UI element, kept beside its Transform. Anchors are fractions of the
/// parent's rectangle; the pivot is a fraction of this one. The pivot sits at the anchor
/// reference point plus `AnchoredPosition`, and that is what the Transform's local x and y
/// hold: moving the Transform moves the anchored position with it, and changing the
/// parent's rectangle moves the children so their anchored positions stay. A RectTransform
/// added to an object takes its anchored position (zero, or the template's) over whatever
/// the Transform held.
class RectTransform : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    Vec2 AnchorMin() const { return m_AnchorMin; }
    void SetAnchorMin(Vec2 v);
    Vec2 AnchorMax() const { return m_AnchorMax; }
    void SetAnchorMax(Vec2 v);
    /// Both anchors at once.
    void SetAnchors(Vec2 min, Vec2 max);
    Vec2 Pivot() const { return m_Pivot; }
    void SetPivot(Vec2 v);
    /// Size minus the size of the anchor box.
    Vec2 SizeDelta() const { return m_SizeDelta; }
    void SetSizeDelta(Vec2 v);
    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(Vec2 v);
    /// Lower-left corner relative to the lower-left anchor.
    Vec2 OffsetMin() const;
    void SetOffsetMin(Vec2 v);
    /// Upper-right corner relative to the upper-right anchor.
    Vec2 OffsetMax() const;
    void SetOffsetMax(Vec2 v);
    /// Sets the size along one axis, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    /// The rectangle in its own local space (the pivot at the origin).
    Rect GetRect() const;
    /// Corners lower-left, upper-left, upper-right, lower-right.
    std::array<Vec3, 4> LocalCorners() const;
    std::array<Vec3, 4> WorldCorners() const;

    /// The RectTransform of the parent object, or null.
    RectTransform* ParentRect() const;
    /// Writes the anchored position into the Transform; parents first. The event system and
    /// every accessor do it, so callers need not.
    void Sync() const;
    /// For walks down the tree that have synced the parent already: syncs this element
    /// against the parent's rectangle (null without a parent RectTransform) and returns
    /// its own rectangle.
    Rect SyncBelow(const Rect* parentRect) const;

    /// A new child element of `parent` anchored at its bottom-left corner, so `rect` is in the
    /// parent's units from that corner (the way code-built interfaces lay themselves out).
    static SceneObject& CreateChild(SceneObject& parent, std::string name, Rect rect);

    static void Describe(TypeBuilder<RectTransform>& b);

private:
    friend class Canvas;

    Vec2 AnchorReference(const Rect* parentRect) const;
    Vec2 Size(const Rect* parentRect) const;
    const Rect* ParentRectValue(Rect& storage) const;
    void SyncSelf() const;
    /// Runs `change` while every descendant keeps its anchored position.
    template <typename F>
    void KeepChildren(F&& change);

    Vec2 m_AnchorMin{0.5f, 0.5f};
    Vec2 m_AnchorMax{0.5f, 0.5f};
    Vec2 m_Pivot{0.5f, 0.5f};
    Vec2 m_SizeDelta{100, 100};
    mutable Vec2 m_AnchoredPosition;
    // Local x and y this component last wrote; a different value means the Transform moved.
    mutable std::optional<Vec2> m_Written;
};

}  // namespace Engine
