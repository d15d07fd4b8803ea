#pragma once

#include "components/slab/ClipBounds.h"
#include "engine/core/Vec2.h"

#include <polyclipping/clipper.hpp>

#include <memory>

namespace Engine {
class Mesh;
}

/// A shape that cuts slabs: its outline in world fixed point and the mesh painted into the mask.
class IClip {
public:
    virtual ~IClip() = default;
    virtual ClipBounds GetBounds() const = 0;
    /// The outline, world coordinates in fixed point.
    virtual ClipperLib::Path GetVertices() const = 0;
    /// The outline's mesh in world coordinates.
    virtual std::shared_ptr<Engine::Mesh> GetMesh() const = 0;
    /// Whether the square block of side `size` centred at world point `p` may touch the outline.
    virtual bool CheckBlockOverlapping(Engine::Vec2 p, float size) const = 0;
};
