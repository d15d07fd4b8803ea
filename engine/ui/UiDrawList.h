#pragma once

#include "engine/ui/UiDrawItem.h"

#include <vector>

namespace Engine {

/// What the front end needs to draw the canvases, bottom first.
class UiDrawList {
public:
    /// Overlay canvases last; then by sorting order, canvas, and hierarchy order.
    static void Build(std::vector<UiDrawItem>& out);
};

}  // namespace Engine
