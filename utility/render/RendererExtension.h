#pragma once

#include "engine/render/Bounds.h"

namespace Engine {
class Camera;
class Renderer;
}  // namespace Engine

namespace Orlo::Extension {

/// Bounds of what is drawn, always in world space: every renderer's box is taken to the
/// world through its own object before boxes are joined (MeshExtension does the same).
struct RendererExtension {
    /// The renderer's world box; with `includeChildren`, a zero box at the object's world
    /// position grown over the world boxes of every renderer on it and its active descendants.
    static Engine::Bounds GetBounds(const Engine::Renderer& renderer, bool includeChildren = false);
    /// The world box meets the camera's view.
    static bool IsVisible(const Engine::Renderer& renderer, const Engine::Camera& camera);
};

}  // namespace Orlo::Extension
