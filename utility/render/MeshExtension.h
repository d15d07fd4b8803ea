#pragma once

#include "engine/render/Bounds.h"

namespace Engine {
class MeshFilter;
}

namespace Orlo::Extension {

/// Mesh bounds in world space: each mesh's own box is moved to the world through its
/// filter's object before boxes are joined, so the start box at the object's world position
/// and the meshes' boxes are in one space.
struct MeshExtension {
    /// A filter without a mesh gives a zero box at its object's world position.
    static Engine::Bounds GetBounds(const Engine::MeshFilter& filter, bool includeChildren = false);
};

}  // namespace Orlo::Extension
