/*
 * Fills a grid with one curve cell per ease, once, on the first frame. Each cell is a copy of the
 * template, which then gets its name, its label text and its plotted ease. Label and view are
 * looked up separately, so a template lacking one still shows the other.
 */
#include "utility/tween/TweenEaseCurvePreviewUGUI.h"

#include "engine/animation/Ease.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "utility/tween/TweenEaseCurveView.h"

#include <string>

namespace Orlo::Example {

void TweenEaseCurvePreviewUGUI::OnFirstFrame() {
    Engine::SceneObject* cellTemplate = Template.Get();
    Engine::SceneObject* grid = Grid.Get();
    if (!cellTemplate || !grid) {
        // With both references unset, the message names Template.
        Engine::Log::Errorf("TweenEaseCurvePreviewUGUI on '{}': {} is not set", Owner().Name(),
                            cellTemplate ? "Grid" : "Template");
        return;
    }
    for (int i = 0; i < Engine::Ease::Count; ++i) {
        // The cast relies on the eases being numbered from 0 to Count - 1 without gaps.
        const auto type = static_cast<Engine::Ease::Type>(i);
        const std::string name(Engine::Ease::Name(type));
        Engine::SceneObject* cell = Engine::Instantiate(*cellTemplate, &grid->GetTransform());
        cell->SetName("Curve_" + name);
        // Switched on explicitly, so the cell doesn't depend on the active state the copy starts
        // with.
        cell->SetActive(true);
        if (auto* label = cell->GetComponentInChildren<Engine::Text>()) label->SetText(name);
        if (auto* view = cell->GetComponentInChildren<TweenEaseCurveView>()) view->Init(type);
    }
}

void TweenEaseCurvePreviewUGUI::Describe(Engine::TypeBuilder<TweenEaseCurvePreviewUGUI>& b) {
    b.Base<Engine::Behaviour>()
        .Field("Template", &TweenEaseCurvePreviewUGUI::Template)
        .Field("Grid", &TweenEaseCurvePreviewUGUI::Grid);
}

}  // namespace Orlo::Example
