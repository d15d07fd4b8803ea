/*
 * Times Tweens::Update for a population of 1,000 tweens, advanced by a fixed 1/60 s step so that
 * results don't depend on the wall clock. Two benchmarks keep endless tweens running, on plain
 * floats and on transforms; the third lets short tweens finish and tops the population up again.
 * Each makes its own Runtime before its first tween.
 */
#include "engine/animation/Tweens.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace Engine;

namespace {

constexpr int TweenCount = 1000;
constexpr float Frame = 1.0f / 60.0f;

// One frame of 1,000 looping value tweens writing floats.
void BM_Tweens_FloatFrame(benchmark::State& state) {
    Runtime rt;
    std::vector<float> values(TweenCount);
    // Durations run from 1 s to 1.999 s, so the tweens drift apart instead of all turning round in
    // the same frame. The callbacks write into `values` by reference, so it must not be resized.
    for (int i = 0; i < TweenCount; ++i)
        Tweens::Float(0, 1, 1.0f + 0.001f * static_cast<float>(i), [&values, i](float v) { values[static_cast<std::size_t>(i)] = v; })
            .SetEase(Ease::InOutQuad)
            .SetLoops(-1, LoopType::Yoyo);
    Tweens& tweens = Tweens::Current();
    for (auto _ : state) {
        tweens.Update(Frame, Frame);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * TweenCount);
}
BENCHMARK(BM_Tweens_FloatFrame);

// One frame of 1,000 looping position tweens on scene objects (target checks included).
void BM_Tweens_MoveFrame(benchmark::State& state) {
    Runtime rt;
    for (int i = 0; i < TweenCount; ++i) {
        Transform& t = SceneObject::Create("Block")->GetTransform();
        Tweens::Move(t, {static_cast<float>(i % 9) - 4.0f, 0.0f, 8.0f}, 1.5f).SetEase(Ease::OutBack).SetLoops(-1, LoopType::Yoyo);
    }
    Tweens& tweens = Tweens::Current();
    for (auto _ : state) tweens.Update(Frame, Frame);
    state.SetItemsProcessed(state.iterations() * TweenCount);
}
BENCHMARK(BM_Tweens_MoveFrame);

// Frames in which tweens keep completing and being replaced, as the block moves do.
void BM_Tweens_Churn(benchmark::State& state) {
    Runtime rt;
    float sink = 0;
    // Lengths cycle from 1 to 8 frames, which spreads the completions over the frames.
    for (int i = 0; i < TweenCount; ++i)
        Tweens::Float(0, 1, Frame * static_cast<float>(1 + i % 8), [&sink](float v) { sink += v; });
    Tweens& tweens = Tweens::Current();
    for (auto _ : state) {
        tweens.Update(Frame, Frame);
        // Starting at the active count adds just the shortfall: with 875 left, i runs from 875 to
        // 999, and the first new tween lasts 1 + 875 % 8 = 4 frames.
        for (int i = Tweens::ActiveCount(); i < TweenCount; ++i)
            Tweens::Float(0, 1, Frame * static_cast<float>(1 + i % 8), [&sink](float v) { sink += v; });
        benchmark::DoNotOptimize(sink);
    }
    state.SetItemsProcessed(state.iterations() * TweenCount);
}
BENCHMARK(BM_Tweens_Churn);

}  // namespace
