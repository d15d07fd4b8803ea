/*
 * Flattens the object trees of the root canvases into one list in drawing order. Build starts a
 * Visit at each root; sorting order, alpha and clip pass down by value, so siblings don't affect
 * each other, while DrawWalk is shared by the whole walk and collects entries. Build then sorts
 * the entries and hands out only their items.
 */
#include "engine/ui/UiDrawList.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Engine {

namespace {

// An item together with the sort keys that callers don't receive.
struct DrawEntry {
    UiDrawItem Item;
    bool Overlay;
    std::size_t CanvasIndex;
    int Depth;
};

struct DrawWalk {
    Canvas* Root;
    Camera* EventCamera;
    bool Overlay;
    std::size_t CanvasIndex;
    int Depth = 0;
    std::vector<DrawEntry>& Out;
};

void Visit(SceneObject& o, int order, float alpha, const std::optional<std::array<Vec3, 4>>& clip, DrawWalk& w) {
    // Returning here leaves out the whole subtree, not just this object.
    if (!o.ActiveSelf() || o.IsPendingDestroy()) return;
    if (auto* c = o.GetComponent<Canvas>(); c && c != w.Root) {
        if (!c->Enabled()) return;
        // The new order holds for the subtree and is compared across canvases, so nested content
        // can sort above or below another root canvas.
        if (c->OverrideSorting()) order = c->SortingOrder();
    }
    // A group at 0.5 inside another at 0.5 gives 0.25, or 0.5 if it ignores its parents. A
    // disabled group leaves alpha as it was.
    if (auto* g = o.GetComponent<CanvasGroup>(); g && g->Enabled())
        alpha = g->IgnoreParentGroups() ? g->Alpha() : alpha * g->Alpha();
    auto* rt = o.GetComponent<RectTransform>();
    std::optional<std::array<Vec3, 4>> innerClip = clip;
    if (auto* m = o.GetComponent<RectMask2D>(); m && m->Enabled() && rt) innerClip = rt->WorldCorners();
    if (rt) {
        for (Graphic* g : o.GetComponents<Graphic>()) {
            if (!g->Enabled()) continue;
            UiDrawItem item;
            item.Element = g;
            item.RootCanvas = w.Root;
            item.EventCamera = w.EventCamera;
            rt->Sync();
            item.LocalToWorld = o.GetTransform().LocalToWorld();
            item.Area = rt->GetRect();
            item.Alpha = alpha;
            // The outer clip, not innerClip: a mask limits its children, not the graphics on its
            // own object.
            item.Clip = clip;
            item.SortingOrder = order;
            w.Out.push_back({item, w.Overlay, w.CanvasIndex, w.Depth});
        }
    }
    // Counts visited objects, not nesting: a root gets 0, its first child 1, that child's child 2,
    // the root's second child 3. Parents thus sort before children.
    ++w.Depth;
    for (const auto& child : o.Children()) Visit(*child, order, alpha, innerClip, w);
}

}  // namespace

void UiDrawList::Build(std::vector<UiDrawItem>& out) {
    out.clear();
    std::vector<DrawEntry> entries;
    std::size_t index = 0;
    for (Canvas* canvas : Canvas::All()) {
        if (!canvas->IsRootCanvas()) continue;
        canvas->Refresh();
        DrawWalk w{canvas, canvas->EventCamera(), canvas->IsOverlay(), ++index, 0, entries};
        Visit(canvas->Owner(), canvas->SortingOrder(), 1.0f, std::nullopt, w);
    }
    // Graphics on one object tie on every key; the stable sort keeps them in component order.
    std::stable_sort(entries.begin(), entries.end(), [](const DrawEntry& a, const DrawEntry& b) {
        if (a.Overlay != b.Overlay) return b.Overlay;
        if (a.Item.SortingOrder != b.Item.SortingOrder) return a.Item.SortingOrder < b.Item.SortingOrder;
        if (a.CanvasIndex != b.CanvasIndex) return a.CanvasIndex < b.CanvasIndex;
        return a.Depth < b.Depth;
    });
    out.reserve(entries.size());
    for (DrawEntry& e : entries) out.push_back(std::move(e.Item));
}

}  // namespace Engine
