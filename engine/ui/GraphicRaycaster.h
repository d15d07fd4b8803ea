#pragma once

#include "engine/core/Behaviour.h"

namespace Engine {

/// Marks a canvas as taking pointer hits. Canvases take them without one; disabling this
/// component on a canvas's object makes that canvas's tree ignore pointers.
class GraphicRaycaster : public Behaviour {
public:
    static void Describe(TypeBuilder<GraphicRaycaster>& b);
};

}  // namespace Engine
