/*
 * Answers how much space a renderer takes up and whether a camera sees it, both from world boxes.
 */
#include "utility/render/RendererExtension.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace Orlo::Extension {

Engine::Bounds RendererExtension::GetBounds(const Engine::Renderer& renderer, bool includeChildren) {
    if (!includeChildren) return renderer.WorldBounds();
    // Starts as a single point, which stays inside the result even when no renderer's box reaches
    // it. The branch above does not add it.
    Engine::Bounds out(renderer.GetTransform().Position(), {});
    for (const auto* r : renderer.Owner().GetComponentsInChildren<Engine::Renderer>()) out.Encapsulate(r->WorldBounds());
    return out;
}

bool RendererExtension::IsVisible(const Engine::Renderer& renderer, const Engine::Camera& camera) {
    return camera.IsVisible(renderer.WorldBounds());
}

}  // namespace Orlo::Extension
