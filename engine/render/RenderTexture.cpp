/*
 * Keeps the active target and the render hook as process-wide state, and sends a render to the
 * hook or, without one, to a plain fill with the camera's background.
 */
#include "engine/render/RenderTexture.h"

#include "engine/render/Camera.h"

#include <utility>

namespace Engine {

namespace {
std::weak_ptr<RenderTexture> g_Active;
RenderTexture::RenderHook& Hook() {
    static RenderTexture::RenderHook hook;
    return hook;
}
}  // namespace

RenderTexture::RenderTexture(int width, int height, int depthBits)
    : m_Pixels(std::make_unique<Texture2D>(width, height, TextureFormat::RGBA32, false)), m_DepthBits(depthBits) {}

std::shared_ptr<RenderTexture> RenderTexture::Active() { return g_Active.lock(); }
void RenderTexture::SetActive(const std::shared_ptr<RenderTexture>& target) { g_Active = target; }

// Returns the old hook as it stores the new one, so the caller can put it back later.
RenderTexture::RenderHook RenderTexture::SetRenderHook(RenderHook hook) { return std::exchange(Hook(), std::move(hook)); }

void RenderTexture::Render(const Camera& camera, RenderTexture& target) {
    if (Hook()) {
        Hook()(camera, target);
    } else {
        target.Pixels().Fill(camera.BackgroundColor());
        target.Pixels().Apply();
    }
}

}  // namespace Engine
