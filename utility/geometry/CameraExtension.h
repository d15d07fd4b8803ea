#pragma once

#include "engine/core/Rect.h"
#include "engine/core/Vec3.h"
#include "engine/core/Vec4.h"

#include <array>
#include <memory>

namespace Engine {
class Camera;
class Texture2D;
}

namespace Orlo::Extension {

/// Camera size conversions. Where the camera cannot give an answer (a zero screen height,
/// orthographic size, field of view or clip distance), the conversions give 0 instead of a
/// NaN or an infinity, so nothing derived from them is lost off screen.
struct CameraExtension {
    /// The world point of screen (x, y) at the camera's own depth (the z given is ignored).
    static Engine::Vec3 ScreenToWorldPointIgnoreDeep(const Engine::Camera& camera, Engine::Vec3 position);
    /// 2 × orthographic size ÷ screen height.
    static float UnitsPerPixel(const Engine::Camera& camera);
    /// Screen height × 0.5 ÷ orthographic size.
    static float PixelsPerUnit(const Engine::Camera& camera);
    static float ScreenToWorldSize(const Engine::Camera& camera, float pixelSize, float clipPlane);
    static float WorldToScreenSize(const Engine::Camera& camera, float worldSize, float clipPlane);
    /// The camera-space plane through `point` facing `normal`; a zero normal gives the zero plane.
    static Engine::Vec4 GetClipPlane(const Engine::Camera& camera, Engine::Vec3 point, Engine::Vec3 normal);
    /// Depth-buffer constants, normal then reversed; zeros when a clip distance is 0.
    static std::array<double, 4> GetZBufferParams(const Engine::Camera& camera, bool reversedDepth = false);

    /// What the camera sees in `rect` of the screen (pixels, from the bottom-left), as a new
    /// RGB texture of the rectangle's size without mip maps: the camera draws into a
    /// screen-sized target of its own (through Engine::Graphics, so headless runs capture
    /// too), and the rectangle is read from it; parts outside the screen stay black. The
    /// camera's own target and the active render target are put back as they were, however
    /// the capture ends. Engine::ArgumentOutOfRangeError for a rectangle that is not finite
    /// or whose size is under one pixel or beyond Engine::Texture2D::MaxSize.
    static std::shared_ptr<Engine::Texture2D> Capture(Engine::Camera& camera, Engine::Rect rect);
    /// The whole screen.
    static std::shared_ptr<Engine::Texture2D> Capture(Engine::Camera& camera);
};

}  // namespace Orlo::Extension
