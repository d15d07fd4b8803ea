#pragma once

#include "engine/core/Mat4.h"

#include <memory>
#include <string>

namespace Engine {

class Camera;

/// Cameras' image effects in the window: a camera with effects draws into an off-screen
/// colour and depth target, then each effect's material draws that image to the next target,
/// the last to the camera's part of the framebuffer it draws to (the screen's or a render
/// target's), in one full-screen pass each. Shaders known:
/// "Hidden/WorldPosHighlight" (lights what lies within "_Range" of "_TargetPos", the world
/// point rebuilt from depth); any other draws the image unchanged (warned once per shader).
class PostProcess {
public:
    PostProcess();
    ~PostProcess();
    PostProcess(const PostProcess&) = delete;
    PostProcess& operator=(const PostProcess&) = delete;

    bool Init(std::string& error);
    /// When `camera` has image effects: binds an off-screen target of `w` × `h` that starts
    /// with what the bound framebuffer shows at (x, y) and true; false (nothing changed) otherwise.
    bool Begin(const Camera& camera, int x, int y, int w, int h);
    /// After a Begin that returned true: runs the effects and draws the result to the
    /// framebuffer bound at Begin at (x, y, w, h), leaving it bound with that viewport and scissor.
    void End(const Camera& camera, const Mat4& viewProj, int x, int y, int w, int h);

private:
    struct Impl;
    std::unique_ptr<Impl> m_Impl;
};

}  // namespace Engine
