#pragma once

#include "engine/core/Vec3.h"
#include "engine/core/Vec4.h"

#include <array>

namespace Engine {
class Camera;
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
};

}  // namespace Orlo::Extension
