#pragma once

#include "engine/core/Rect.h"

#include <functional>
#include <string>

namespace Engine {
class SceneObject;
}

namespace Vesk {

class DebugCanvas;
class DebugPanel;

/// Builds the debug panel's interface in code: the rows, their templates, the button and the
/// outcome label (a layout file could give the same objects).
class DebugOverlay {
public:
    /// The panel under `parent` at `rect` (canvas units from the parent's bottom-left). Made
    /// under an inactive parent, it starts when the parent is activated.
    static DebugPanel& BuildPanel(Engine::SceneObject& parent, Engine::Rect rect);

    /// A debug canvas over every other canvas, kept across scene loads, its panel hidden until
    /// the corner is held. `addCommander` puts the commander on the canvas's object before
    /// anything starts; `startScene` is the canvas's start scene (empty: none).
    static DebugCanvas& Create(const std::function<void(Engine::SceneObject& root)>& addCommander,
                               std::string startScene);

    /// Drawn above the pages of programs (their canvases use lower orders).
    static constexpr int SortingOrder = 1000;
};

}  // namespace Vesk
