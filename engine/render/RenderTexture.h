#pragma once

#include "engine/render/Texture2D.h"

#include <functional>
#include <memory>

namespace Engine {

class Camera;

/// An off-screen target a camera can draw into. Its pixels live in a Texture2D; the front
/// end's render hook fills them, headless runs clear them to the camera's background.
class RenderTexture {
public:
    /// Throws ArgumentOutOfRangeError for a side outside 1..Texture2D::MaxSize.
    RenderTexture(int width, int height, int depthBits = 24);

    int Width() const { return m_Pixels->Width(); }
    int Height() const { return m_Pixels->Height(); }
    int DepthBits() const { return m_DepthBits; }
    Texture2D& Pixels() { return *m_Pixels; }
    const Texture2D& Pixels() const { return *m_Pixels; }

    /// The source of Texture2D::ReadPixels; null reads nothing. Held weakly: a target
    /// destroyed while active simply stops being the source.
    static std::shared_ptr<RenderTexture> Active();
    static void SetActive(const std::shared_ptr<RenderTexture>& target);

    /// How a camera draws into a target; the front end installs one and returns the hook
    /// before it (normally none) when it closes. The window's (GpuCameraCapture) draws on the
    /// GPU what the camera sees in its viewport of the target, its meshes, lines, 3D text,
    /// tilemaps, particles and image effects, always with a depth buffer (whatever DepthBits
    /// says), over its background, and reads the pixels back before Render returns. Canvases
    /// are screen overlays and never part of a camera's picture. Without a hook (headless
    /// runs, tests) a render clears the whole target to the camera's background colour.
    using RenderHook = std::function<void(const Camera&, RenderTexture&)>;
    /// Installs `hook` (empty: none) and returns the one before.
    static RenderHook SetRenderHook(RenderHook hook);
    static void Render(const Camera& camera, RenderTexture& target);

private:
    std::unique_ptr<Texture2D> m_Pixels;
    int m_DepthBits;
};

}  // namespace Engine
