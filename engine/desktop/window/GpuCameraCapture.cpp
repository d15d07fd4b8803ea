/*
 * Routes camera captures through the GPU by swapping the global render hook for the lifetime of
 * one object.
 */
#include "engine/desktop/window/GpuCameraCapture.h"

#include "engine/desktop/window/GlGraphics.h"
#include "engine/desktop/window/GlRenderer.h"
#include "engine/render/Camera.h"

namespace Engine {

GpuCameraCapture::GpuCameraCapture(GlRenderer& renderer, GlGraphics& device)
    : m_Previous(RenderTexture::SetRenderHook([&renderer, &device](const Camera& camera, RenderTexture& target) {
          device.DrawScene(target, camera.BackgroundColor(),
                           [&](int width, int height) { renderer.RenderCamera(camera, width, height); });
      })) {}

// Puts back the hook found at construction, so nested captures must end in reverse order.
GpuCameraCapture::~GpuCameraCapture() { RenderTexture::SetRenderHook(std::move(m_Previous)); }

}  // namespace Engine
