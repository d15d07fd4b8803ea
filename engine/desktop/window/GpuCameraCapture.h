#pragma once

#include "engine/render/RenderTexture.h"

namespace Engine {

class GlGraphics;
class GlRenderer;

/// While it lives, a camera drawn into a render target (Camera::Render, RenderTexture::Render,
/// so the captures of the component and utility libraries) is drawn on the GPU: `renderer`
/// draws what the camera sees into `device`'s framebuffer for the target, read back into the
/// target's pixels at once. The render hook before it comes back when it goes. Both must
/// outlive it, and the GL context must stay current on the calling (main) thread.
class GpuCameraCapture {
public:
    GpuCameraCapture(GlRenderer& renderer, GlGraphics& device);
    ~GpuCameraCapture();
    GpuCameraCapture(const GpuCameraCapture&) = delete;
    GpuCameraCapture& operator=(const GpuCameraCapture&) = delete;

private:
    RenderTexture::RenderHook m_Previous;
};

}  // namespace Engine
