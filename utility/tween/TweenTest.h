#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Engine {
class Graphic;
class SceneObject;
template <typename T>
class TypeBuilder;
}  // namespace Engine

namespace Orlo::Example {

/// A demonstration of the tween library, started on the first frame: a ping-pong value on
/// the alpha of `TestImage` (logging "Play" and "Stop"), a delayed value that is logged,
/// looping shakes of the position, rotation and scale of the three shake targets, a delayed
/// sequence of four moves and a delayed pair of moves side by side. Targets left unset skip
/// their part.
class TweenTest : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Graphic> TestImage;
    Engine::Ref<Engine::SceneObject> ShakePosition, ShakeRotation, ShakeScale;
    Engine::Ref<Engine::SceneObject> SequenceTarget;
    Engine::Ref<Engine::SceneObject> ParallelA, ParallelB;

    static constexpr float StartDelay = 3;
    static constexpr int ShakeCount = 5;
    static constexpr float ShakeDuration = 0.5f;

    void OnPlayTest() {}
    void OnValueTest() {}
    void OnStopTest() {}
    void OnTweenValue() {}

    static void Describe(Engine::TypeBuilder<TweenTest>& b);

private:
    void OnFirstFrame() override;
};

}  // namespace Orlo::Example
