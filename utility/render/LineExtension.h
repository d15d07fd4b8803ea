/*
 * Replaces or empties the points of a line renderer, and returns the same renderer so that calls
 * can be chained.
 */
#pragma once

#include "engine/render/LineRenderer.h"

#include <span>

namespace Orlo::Extension {

struct LineExtension {
    static Engine::LineRenderer& SetPath(Engine::LineRenderer& line, std::span<const Engine::Vec3> path) {
        line.SetPositions({path.begin(), path.end()});
        return line;
    }
    static Engine::LineRenderer& Clear(Engine::LineRenderer& line) {
        line.SetPositionCount(0);
        return line;
    }
};

}  // namespace Orlo::Extension
