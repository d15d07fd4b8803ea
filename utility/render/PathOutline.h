#pragma once

#include "engine/core/Vec2.h"

#include <span>
#include <vector>

namespace Orlo::Extension {

/// The outline of a band `width` wide along a path: down one side and back up the other,
/// as a 2D polygon collider takes it. Fewer than two points give an empty outline.
struct PathOutline {
    static std::vector<Engine::Vec2> Build(float width, std::span<const Engine::Vec2> path);
};

}  // namespace Orlo::Extension
