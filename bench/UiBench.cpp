/*
 * Times pointer handling on a crowded screen: bare hit tests along a diagonal, and a full press,
 * move and release. Both benchmarks build the same tree of images under one canvas and drive the
 * runtime's EventSystem directly, without ticking frames.
 */
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <benchmark/benchmark.h>

namespace {

/// 200 elements on an overlay canvas: 20 panels of 9 images each, 10 × 2 panels over the screen.
Engine::SceneObject& AddRect(Engine::SceneObject& parent, Engine::Rect r) {
    // Anchors and pivot at zero make `r` a plain offset and size within the parent.
    Engine::SceneObject* o = Engine::SceneObject::Create("Element", &parent.GetTransform());
    auto& rt = o->AddComponent<Engine::RectTransform>();
    rt.SetAnchors({0, 0}, {0, 0});
    rt.SetPivot({0, 0});
    rt.SetSizeDelta(r.Size());
    rt.SetAnchoredPosition(r.Min());
    o->AddComponent<Engine::Image>();
    return *o;
}

void BuildScreen() {
    Engine::SceneObject* root = Engine::SceneObject::Create("UI");
    root->AddComponent<Engine::RectTransform>();
    root->AddComponent<Engine::Canvas>();
    for (int py = 0; py < 10; ++py)
        for (int px = 0; px < 2; ++px) {
            Engine::SceneObject& panel = AddRect(*root, {px * 360.0f, py * 132.0f, 360, 132});
            // Nine 120 × 44 images fill the 360 × 132 panel in three columns: i = 5 lands at (240,
            // 44).
            for (int i = 0; i < 9; ++i)
                AddRect(panel, {static_cast<float>(i % 3) * 120.0f, static_cast<float>(i / 3) * 44.0f, 120, 44});
        }
}

}  // namespace

static void BM_UiHitTest200(benchmark::State& state) {
    Engine::Runtime rt;
    BuildScreen();
    Engine::EventSystem& es = Engine::EventSystem::Get(rt);
    std::vector<Engine::RaycastResult> hits;
    float x = 0;
    for (auto _ : state) {
        // Steps 37 units a pass and wraps to 3 once past 700, so the point stays on the 720 × 1320
        // screen while crossing different panels.
        x = x > 700 ? 3 : x + 37;
        es.RaycastAll({x, 1320 - x}, hits);
        benchmark::DoNotOptimize(hits.data());
    }
}
BENCHMARK(BM_UiHitTest200);

static void BM_UiTapAndDrag200(benchmark::State& state) {
    Engine::Runtime rt;
    BuildScreen();
    Engine::EventSystem& es = Engine::EventSystem::Get(rt);
    for (auto _ : state) {
        // The press lands on a panel's first image and the release on its fifth, 50 units away.
        // Releasing in each pass lets the next one begin with a new press.
        es.PointerDown({100, 300});
        es.PointerMove({140, 330});
        es.PointerUp({140, 330});
    }
}
BENCHMARK(BM_UiTapAndDrag200);
