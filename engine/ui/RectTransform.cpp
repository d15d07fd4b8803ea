/*
 * Works out a UI rectangle from its parent's rectangle, anchors, pivot and size delta, and keeps
 * the owner's Transform in step. The position can change from two sides, through the setters here
 * or by moving the Transform, and m_Written tells the two apart. Sync settles the parents first,
 * then SyncBelow settles one element. Changes to anchors, pivot or size go through KeepChildren,
 * so descendants keep their anchored positions. Const accessors such as AnchoredPosition may
 * therefore write to the Transform.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"

#include <vector>

namespace Engine {

namespace {
Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

// Lists parents before their children, and passes through objects without a RectTransform to reach
// elements further down.
void CollectDescendants(const SceneObject& o, std::vector<RectTransform*>& out) {
    for (const auto& child : o.Children()) {
        if (auto* rt = child->GetComponent<RectTransform>()) out.push_back(rt);
        CollectDescendants(*child, out);
    }
}
}  // namespace

void RectTransform::Describe(TypeBuilder<RectTransform>& b) {
    b.Base<Component>()
        .Field("anchorMin", &RectTransform::m_AnchorMin)
        .Field("anchorMax", &RectTransform::m_AnchorMax)
        .Field("pivot", &RectTransform::m_Pivot)
        .Field("sizeDelta", &RectTransform::m_SizeDelta)
        .Field("anchoredPosition", &RectTransform::m_AnchoredPosition);
}

// Looks one level up and no further. Under a plain object an element counts as a root: its
// reference point is zero and its size is the size delta alone.
RectTransform* RectTransform::ParentRect() const {
    SceneObject* p = Owner().Parent();
    return p ? p->GetComponent<RectTransform>() : nullptr;
}

const Rect* RectTransform::ParentRectValue(Rect& storage) const {
    RectTransform* parent = ParentRect();
    if (!parent) return nullptr;
    storage = parent->GetRect();
    return &storage;
}

// With a parent spanning x from -100 to 100, anchors 0.25 and 0.75 give lo = -50 and hi = 50; a
// pivot of 0.5 puts the reference at 0, a pivot of 0 at -50.
Vec2 RectTransform::AnchorReference(const Rect* pr) const {
    if (!pr) return {};
    Vec2 lo = pr->Min() + Mul(pr->Size(), m_AnchorMin), hi = pr->Min() + Mul(pr->Size(), m_AnchorMax);
    return lo + Mul(hi - lo, m_Pivot);
}

Vec2 RectTransform::Size(const Rect* pr) const {
    return (pr ? Mul(pr->Size(), m_AnchorMax - m_AnchorMin) : Vec2{}) + m_SizeDelta;
}

Rect RectTransform::SyncBelow(const Rect* parentRect) const {
    Transform& t = GetTransform();
    Vec3 local = t.LocalPosition();
    Vec2 ref = AnchorReference(parentRect);
    // A local position other than the last one written means the Transform was moved, so the
    // anchored position is derived from it. While m_Written is empty, the stored anchored position
    // wins instead.
    if (m_Written && local.XY() != *m_Written) m_AnchoredPosition = local.XY() - ref;
    Vec2 want = ref + m_AnchoredPosition;
    if (local.XY() != want) t.SetLocalPosition({want.x, want.y, local.z});
    m_Written = want;
    Vec2 size = Size(parentRect);
    return {-m_Pivot.x * size.x, -m_Pivot.y * size.y, size.x, size.y};
}

void RectTransform::SyncSelf() const {
    Rect storage;
    SyncBelow(ParentRectValue(storage));
}

void RectTransform::Sync() const {
    if (RectTransform* parent = ParentRect()) parent->Sync();
    SyncSelf();
}

template <typename F>
void RectTransform::KeepChildren(F&& change) {
    // Positions are read before the change, because a new parent rectangle shifts the reference
    // points they are measured from.
    Sync();
    std::vector<RectTransform*> below;
    CollectDescendants(Owner(), below);
    std::vector<Vec2> kept;
    kept.reserve(below.size());
    for (RectTransform* rt : below) kept.push_back(rt->AnchoredPosition());
    change();
    SyncSelf();
    // Parents come before their children in `below`, so each child sees its parent's new rect.
    for (std::size_t i = 0; i < below.size(); ++i) {
        below[i]->m_AnchoredPosition = kept[i];
        below[i]->m_Written.reset();
        below[i]->SyncSelf();
    }
}

Vec2 RectTransform::AnchoredPosition() const {
    Sync();
    return m_AnchoredPosition;
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
    Sync();
    m_AnchoredPosition = v;
    // With no last write on record, SyncSelf pushes v into the Transform rather than reading the
    // old place back.
    m_Written.reset();
    SyncSelf();
}

void RectTransform::SetAnchorMin(Vec2 v) { SetAnchors(v, m_AnchorMax); }
void RectTransform::SetAnchorMax(Vec2 v) { SetAnchors(m_AnchorMin, v); }
void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    if (min == m_AnchorMin && max == m_AnchorMax) return;
    KeepChildren([&] {
        m_AnchorMin = min;
        m_AnchorMax = max;
        m_Written.reset();
    });
}
void RectTransform::SetPivot(Vec2 v) {
    if (v == m_Pivot) return;
    KeepChildren([&] {
        m_Pivot = v;
        m_Written.reset();
    });
}
void RectTransform::SetSizeDelta(Vec2 v) {
    if (v == m_SizeDelta) return;
    // An element's own size plays no part in its reference point, so m_Written can stand.
    KeepChildren([&] { m_SizeDelta = v; });
}

Vec2 RectTransform::OffsetMin() const { return AnchoredPosition() - Mul(m_SizeDelta, m_Pivot); }
Vec2 RectTransform::OffsetMax() const { return AnchoredPosition() + Mul(m_SizeDelta, Vec2::One() - m_Pivot); }

// Moves the lower-left corner and holds the upper-right one. With size 100, pivot 0.5 and position
// 0 the offsets are -50 and 50; setting -30 gives d = 20, size 80 and position 10, and 10 + 40 is
// still 50.
void RectTransform::SetOffsetMin(Vec2 v) {
    Vec2 d = v - OffsetMin();
    Vec2 pos = m_AnchoredPosition + Mul(d, Vec2::One() - m_Pivot);
    SetSizeDelta(m_SizeDelta - d);
    SetAnchoredPosition(pos);
}

void RectTransform::SetOffsetMax(Vec2 v) {
    Vec2 d = v - OffsetMax();
    Vec2 pos = m_AnchoredPosition + Mul(d, m_Pivot);
    SetSizeDelta(m_SizeDelta + d);
    SetAnchoredPosition(pos);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    // In a parent 200 wide, anchors 0.25 and 0.75 span 100, so a size of 150 needs a size delta of
    // 50.
    Vec2 parentSize = ParentRect() ? ParentRect()->GetRect().Size() : Vec2{};
    Vec2 sd = m_SizeDelta;
    if (axis == Axis::Horizontal) sd.x = size - parentSize.x * (m_AnchorMax.x - m_AnchorMin.x);
    else sd.y = size - parentSize.y * (m_AnchorMax.y - m_AnchorMin.y);
    SetSizeDelta(sd);
}

// Needs no Sync, since the result depends on sizes up the parent chain and not on positions.
Rect RectTransform::GetRect() const {
    Rect storage;
    Vec2 size = Size(ParentRectValue(storage));
    return {-m_Pivot.x * size.x, -m_Pivot.y * size.y, size.x, size.y};
}

std::array<Vec3, 4> RectTransform::LocalCorners() const {
    Rect r = GetRect();
    return {Vec3(r.x, r.y, 0), Vec3(r.x, r.YMax(), 0), Vec3(r.XMax(), r.YMax(), 0), Vec3(r.XMax(), r.y, 0)};
}

std::array<Vec3, 4> RectTransform::WorldCorners() const {
    Sync();
    std::array<Vec3, 4> c = LocalCorners();
    Mat4 m = GetTransform().LocalToWorld();
    for (Vec3& p : c) p = m.MultiplyPoint(p);
    return c;
}

SceneObject& RectTransform::CreateChild(SceneObject& parent, std::string name, Rect rect) {
    SceneObject* o = SceneObject::Create(std::move(name), &parent.GetTransform());
    auto& rt = o->AddComponent<RectTransform>();
    // Zero anchors and pivot make the reference point the parent's lower-left corner, so
    // rect.Min() can serve directly as the anchored position.
    rt.SetAnchors({0, 0}, {0, 0});
    rt.SetPivot({0, 0});
    rt.SetSizeDelta(rect.Size());
    rt.SetAnchoredPosition(rect.Min());
    return *o;
}

}  // namespace Engine
