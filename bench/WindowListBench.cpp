// The recycling scroll list of 100,000 items scrolled a screen a frame, and the window
// manager opening and closing a window that holds 10 nested canvases.
#include "bench/AllocationCounter.h"
#include "components/scroll/ScrollLoop.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"
#include "engine/core/CoreTypes.h"
#include "framework/ui/UIManager.h"

#include <benchmark/benchmark.h>

using namespace Engine;

namespace {

// Both anchors and the pivot sit on one corner, so the rect does not stretch with its parent and
// `size` alone sets its extent. It adds the component, so call it once per object.
RectTransform& Element(SceneObject& o, Vec2 size) {
    auto& rt = o.AddComponent<RectTransform>();
    rt.SetAnchors({0, 1}, {0, 1});
    rt.SetPivot({0, 1});
    rt.SetSizeDelta(size);
    return rt;
}

}  // namespace

// An iteration is one screen of scrolling followed by 11 runtime frames, so the reported time
// covers all 11. Building and first filling the list happen before the timed loop.
static void BM_RecyclingList_Scroll(benchmark::State& state) {
    RegisterCoreTypes();
    RegisterUiTypes();
    Runtime rt;
    SceneObject* root = SceneObject::Create("UI");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>().Refresh();
    SceneObject* view = SceneObject::Create("View", &root->GetTransform());
    Element(*view, {600, 1000});
    auto& scroll = view->AddComponent<ScrollRect>();
    SceneObject* content = SceneObject::Create("Content", &view->GetTransform());
    RectTransform& grid = Element(*content, {600, 0});
    scroll.SetContent(&grid);
    // `item` owns this object until the function returns; the list gets a raw pointer. The Text is
    // needed because the fill callback dereferences the one it looks up without a check.
    auto item = SceneObject::CreateDetached("Item");
    item->AddComponent<RectTransform>().SetSizeDelta({600, 90});
    item->AddComponent<Text>();
    auto& list = view->AddComponent<ScrollLoop>();
    list.SetScrollRect(&scroll);
    list.SetGridRect(&grid);
    list.Spacing = {0, 10};
    std::int64_t filled = 0;
    list.InitChilds(100000, item.get(), [&](int i, SceneObject& o) {
        ++filled;
        o.GetComponent<Text>()->SetText(std::to_string(i));
    });
    // A line is 90 high plus 10 spacing, so 100,000 lines span 10,000,000 and the last full screen
    // starts at 9,999,000, whole numbers a float still holds exactly.
    const float screen = 1000, end = 100.0f * 100000 - screen;
    float y = 0;
    auto frame = [&] {
        // From 9,998,000 the step lands exactly on `end` and is kept; the next would give
        // 10,000,000 and goes back to 0 instead.
        y = y + screen > end ? 0 : y + screen;
        grid.SetAnchoredPosition({0, y});
        // One screen is 10 lines: the list recycles one object at each end a frame, so it takes
        // the frames of a screen to catch up, as a user's scroll does.
        rt.RunFrames(11);
    };
    for (int i = 0; i < 3; ++i) frame();  // warm
    // Both baselines are read after the warm-up, so the initial fill and the first frames'
    // allocations stay out of the counters.
    const std::uint64_t before = AllocationCounter::Count();
    const std::int64_t filledBefore = filled;
    for (auto _ : state) frame();
    // This is a total over all iterations, while the next counter is divided by the iteration
    // count.
    state.counters["allocations"] = static_cast<double>(AllocationCounter::Count() - before);
    state.counters["items_filled_per_screen"] =
        benchmark::Counter(static_cast<double>(filled - filledBefore) / static_cast<double>(state.iterations()));
    state.counters["objects"] = static_cast<double>(grid.GetTransform().ChildCount());
}
BENCHMARK(BM_RecyclingList_Scroll)->Unit(benchmark::kMicrosecond);

static void BM_Window_OpenClose(benchmark::State& state) {
    Runtime rt;
    SceneObject* root = SceneObject::Create("UIRoot");
    root->AddComponent<RectTransform>();
    auto& rootCanvas = root->AddComponent<Canvas>();
    SceneObject* maskObject = SceneObject::Create("Mask", &root->GetTransform());
    maskObject->AddComponent<RectTransform>();
    maskObject->AddComponent<Canvas>().SetOverrideSorting(true);
    auto& mask = maskObject->AddComponent<Image>();
    auto& manager = root->AddComponent<Vesk::UI::UIManager>();
    manager.SetUIRoot(&rootCanvas);
    manager.SetMask(&mask);
    SceneObject* base = SceneObject::Create("Base", &root->GetTransform());
    base->AddComponent<RectTransform>();
    auto& below = base->AddComponent<Vesk::UI::UIWindow>();
    manager.OpenWindow(below);
    SceneObject* w = SceneObject::Create("Window", &root->GetTransform());
    w->AddComponent<RectTransform>();
    // Deactivated before the canvases and the UIWindow are added, so the whole tree is assembled
    // under an inactive root.
    w->SetActive(false);
    Transform* parent = &w->GetTransform();
    for (int i = 0; i < 10; ++i) {
        SceneObject* nested = SceneObject::Create("Nested" + std::to_string(i), parent);
        nested->AddComponent<RectTransform>();
        nested->AddComponent<Canvas>().SetSortingOrder(i);
        // Moves one level down, which gives a chain ten deep instead of ten siblings: Nested1 sits
        // under Nested0, and so on.
        parent = &nested->GetTransform();
    }
    auto& window = w->AddComponent<Vesk::UI::UIWindow>();
    window.mask = true;
    int nestedOrder = 0;
    for (auto _ : state) {
        window.sortingOrder = 0;  // as a window opened for the first time: every canvas is ordered
        manager.OpenWindow(window);
        // Read before Close, while the window is still open. Child 0 is Nested0, and this lookup
        // is part of the timed body.
        nestedOrder = w->GetTransform().GetChild(0).Owner().GetComponent<Canvas>()->SortingOrder();
        window.Close();
    }
    state.counters["nested_order_at_open"] = nestedOrder;  // 200 + the first canvas's own 0
    state.counters["open_windows_after"] = static_cast<double>(manager.Opening().size());
}
BENCHMARK(BM_Window_OpenClose)->Unit(benchmark::kMicrosecond);
