/*
 * Starts a set of sample tweens together on the first frame and then leaves them to the engine.
 * The helpers build the shakes and the straight moves; OnFirstFrame adds the alpha and logging
 * tweens and groups the moves into sequences. Callbacks capture a Ref instead of a raw pointer and
 * check it on each step, so a target that has gone is skipped.
 */
#include "utility/tween/TweenTest.h"

#include "engine/animation/Sequence.h"
#include "engine/animation/Tweens.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Graphic.h"

#include <cmath>
#include <memory>
#include <numbers>

namespace Orlo::Example {
namespace {

enum class ShakeKind { Position, Rotation, Scale };

// A swing of `count` periods in one play that dies out towards its end.
float Swing(float t, int count) {
    // The swing is 0 at both ends, so repeated plays join without a jump. With count 5 and t 0.05
    // the sine is at its peak and the result is 0.95.
    return std::sin(t * static_cast<float>(count) * 2.0f * std::numbers::pi_v<float>) * (1.0f - t);
}

// The power is in the units of the property being shaken.
void LoopShake(Engine::SceneObject& target, ShakeKind kind, float power) {
    Engine::Transform& tr = target.GetTransform();
    // The rest pose is taken once and each step adds its offset to that, so the endless loop can't
    // drift. Other changes to the shaken property are overwritten on the next step.
    const Engine::Vec3 position = tr.Position(), euler = tr.EulerAngles(), scale = tr.LocalScale();
    Engine::Ref<Engine::SceneObject> ref(&target);
    Engine::Tweens::Float(0, 1, TweenTest::ShakeDuration,
                          [ref, kind, power, position, euler, scale](float t) {
                              Engine::SceneObject* o = ref.Get();
                              if (!o) return;
                              const float s = power * Swing(t, TweenTest::ShakeCount);
                              Engine::Transform& x = o->GetTransform();
                              // The height gets half the swing, so the target moves on a slanted
                              // line: a swing of 0.4 gives 0.4 across and 0.2 up.
                              if (kind == ShakeKind::Position) x.SetPosition(position + Engine::Vec3{s, s * 0.5f, 0});
                              if (kind == ShakeKind::Rotation) x.SetEulerAngles(euler + Engine::Vec3{0, 0, s});
                              if (kind == ShakeKind::Scale) x.SetLocalScale(scale + Engine::Vec3{s, s, s});
                          })
        .SetTarget(&target)
        .SetEase(Engine::Ease::Linear)
        .SetLoops(-1);
}

// Returns the tween so that the caller can place it in a Sequence.
Engine::Tween MoveFromTo(Engine::SceneObject& target, Engine::Vec3 from, Engine::Vec3 to, float duration) {
    Engine::Ref<Engine::SceneObject> ref(&target);
    return Engine::Tweens::Vector(from, to, duration,
                                  [ref](Engine::Vec3 p) {
                                      if (Engine::SceneObject* o = ref.Get()) o->GetTransform().SetPosition(p);
                                  })
        .SetTarget(&target)
        .SetEase(Engine::Ease::Linear);
}

}  // namespace

void TweenTest::OnFirstFrame() {
    Engine::Ref<Engine::Graphic> image = TestImage;
    // The alpha takes 2 seconds up and 2 back down. With no image set the tween still runs and
    // logs; only the colour write is skipped.
    Engine::Tweens::Float(0, 1, 2,
                          [image](float alpha) {
                              if (Engine::Graphic* g = image.Get()) {
                                  // The colour is read again at each step, so changes made
                                  // elsewhere to red, green and blue are kept.
                                  Engine::Color c = g->GetColor();
                                  c.a = alpha;
                                  g->SetColor(c);
                              }
                          })
        .SetTarget(&Owner())
        .SetEase(Engine::Ease::Linear)
        .SetLoops(-1, Engine::LoopType::Yoyo)
        .SetUpdate(true)
        .OnStart([] { Engine::Log::Info("Play"); })
        .OnKill([] { Engine::Log::Info("Stop"); });

    // Logged from its start on: a tween sets its start value when it is made.
    auto started = std::make_shared<bool>(false);
    // Both callbacks share the flag through the pointer, which keeps it alive after OnFirstFrame
    // returns.
    Engine::Tweens::Float(0, 1, 1,
                          [started](float v) {
                              if (*started) Engine::Log::Infof("TweenTest value {}", v);
                          })
        .SetTarget(&Owner())
        .SetDelay(StartDelay)
        .OnStart([started] { *started = true; });

    if (Engine::SceneObject* o = ShakePosition.Get()) LoopShake(*o, ShakeKind::Position, 0.5f);
    if (Engine::SceneObject* o = ShakeRotation.Get()) LoopShake(*o, ShakeKind::Rotation, 45);
    if (Engine::SceneObject* o = ShakeScale.Get()) LoopShake(*o, ShakeKind::Scale, 0.5f);

    if (Engine::SceneObject* o = SequenceTarget.Get()) {
        // The path ends where it begins. The first move starts from the origin, wherever the
        // object stood before.
        const Engine::Vec3 path[] = {{0, 0, 0}, {1, 1, 1}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 0}};
        Engine::Sequence seq = Engine::Sequence::Create();
        // Five points give four moves of 2 seconds, 8 in all after the delay; the bound stops i at
        // 3 so that i + 1 stays in range.
        for (std::size_t i = 0; i + 1 < std::size(path); ++i) seq.Append(MoveFromTo(*o, path[i], path[i + 1], 2));
        seq.SetTarget(&Owner()).SetDelay(StartDelay);
    }
    // The pair needs both objects; with one missing, neither moves.
    if (Engine::SceneObject* a = ParallelA.Get(); a && ParallelB.Get()) {
        Engine::Sequence group = Engine::Sequence::Create();
        // Join runs the second move alongside the one just appended, so the group lasts 2 seconds,
        // not 4, and the objects stay 2 apart in height.
        group.Append(MoveFromTo(*a, {2, 0, 0}, {4, 0, 0}, 2))
            .Join(MoveFromTo(*ParallelB.Get(), {2, 2, 0}, {4, 2, 0}, 2));
        group.SetTarget(&Owner()).SetDelay(StartDelay);
    }
}

void TweenTest::Describe(Engine::TypeBuilder<TweenTest>& b) {
    b.Base<Engine::Behaviour>()
        .Field("TestImage", &TweenTest::TestImage)
        .Field("ShakePosition", &TweenTest::ShakePosition)
        .Field("ShakeRotation", &TweenTest::ShakeRotation)
        .Field("ShakeScale", &TweenTest::ShakeScale)
        .Field("SequenceTarget", &TweenTest::SequenceTarget)
        .Field("ParallelA", &TweenTest::ParallelA)
        .Field("ParallelB", &TweenTest::ParallelB);
}

}  // namespace Orlo::Example
