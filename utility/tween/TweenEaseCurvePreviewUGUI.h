#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Engine {
class SceneObject;
template <typename T>
class TypeBuilder;
}  // namespace Engine

namespace Orlo::Example {

/// The ease preview grid: on its first frame, one cell per ease of the tween library (in the
/// order of its name table), copied from `Template` into `Grid` and named "Curve_" + the
/// ease's name. A cell plots its ease with the TweenEaseCurveView in it and shows the name
/// in its first text label.
class TweenEaseCurvePreviewUGUI : public Engine::Behaviour {
public:
    Engine::Ref<Engine::SceneObject> Template;
    Engine::Ref<Engine::SceneObject> Grid;

    static void Describe(Engine::TypeBuilder<TweenEaseCurvePreviewUGUI>& b);

private:
    void OnFirstFrame() override;
};

}  // namespace Orlo::Example
