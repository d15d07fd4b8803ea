#pragma once

#include "engine/core/Vec2.h"

/// A clipper's world-space box, lower-left to upper-right.
struct ClipBounds {
    Engine::Vec2 LowerPoint;
    Engine::Vec2 UpperPoint;

    /// Answers true for every input: the slab finds the blocks it touches from the points itself.
    bool Overlap(const ClipBounds&) const { return true; }
};
