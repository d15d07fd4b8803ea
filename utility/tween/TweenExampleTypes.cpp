/*
 * Registers the example components under their full names.
 */
#include "utility/tween/TweenExampleTypes.h"

#include "engine/core/TypeBuilder.h"
#include "engine/ui/UiTypes.h"
#include "utility/tween/TweenEaseCurvePreviewUGUI.h"
#include "utility/tween/TweenEaseCurveView.h"
#include "utility/tween/TweenTest.h"

namespace Orlo::Example {

void RegisterTweenExampleTypes() {
    // TweenEaseCurveView describes Engine::Graphic as its base, so the UI types are registered
    // ahead of it.
    Engine::RegisterUiTypes();
    Engine::RegisterType<TweenEaseCurveView>("Orlo.Example.TweenEaseCurveView");
    Engine::RegisterType<TweenEaseCurvePreviewUGUI>("Orlo.Example.TweenEaseCurvePreviewUGUI");
    Engine::RegisterType<TweenTest>("Orlo.Example.TweenTest");
}

}  // namespace Orlo::Example
