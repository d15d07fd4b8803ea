/*
 * Converts between pixel and world sizes, derives clip-plane and depth constants, and captures a
 * camera's picture into a texture. The size conversions end in one guarded division, which turns a
 * zero divisor or a non-finite quotient into 0. Capture validates its rectangle, redirects the
 * camera and the active render target inside a scope guard, and reads the pixels before the guard
 * puts both back.
 */
#include "utility/geometry/CameraExtension.h"

#include "engine/core/Error.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture2D.h"

#include <cmath>

namespace Orlo::Extension {

namespace {

/// `value` when it is finite, else 0.
float Finite(float value) { return std::isfinite(value) ? value : 0.0f; }

// The zero test covers 0 / 0 and x / 0; Finite then catches overflow and operands that were
// already NaN or infinite.
float Divide(float a, float b) { return b == 0 ? 0.0f : Finite(a / b); }

}  // namespace

Engine::Vec3 CameraExtension::ScreenToWorldPointIgnoreDeep(const Engine::Camera& camera, Engine::Vec3 position) {
    return camera.ScreenToWorldPoint({position.x, position.y, camera.GetTransform().Position().z});
}

// Uses the orthographic size whatever the projection, and the screen's height where the two size
// conversions below use the camera's pixel height. Size 5 on a 1000-pixel screen gives 0.01 units
// per pixel, and PixelsPerUnit gives 100.
float CameraExtension::UnitsPerPixel(const Engine::Camera& camera) {
    return Divide(2.0f * camera.OrthographicSize(), static_cast<float>(Engine::Screen::Height()));
}

float CameraExtension::PixelsPerUnit(const Engine::Camera& camera) {
    return Divide(static_cast<float>(Engine::Screen::Height()) * 0.5f, camera.OrthographicSize());
}

// `clipPlane` is the distance at which the size is measured; it counts only in perspective, where
// the visible height is 2 · distance · tan(half the field of view). Orthographic size 5 and height
// 1000 turn 100 pixels into 1 unit, and WorldToScreenSize turns it back into 100.
float CameraExtension::ScreenToWorldSize(const Engine::Camera& camera, float pixelSize, float clipPlane) {
    const float h = camera.PixelHeight();
    if (camera.Orthographic()) return Divide(2.0f * camera.OrthographicSize() * pixelSize, h);
    const float tanHalf = std::tan(camera.FieldOfView() * 0.5f * Engine::Mathf::Deg2Rad);
    return Divide(2.0f * pixelSize * clipPlane * tanHalf, h);
}

float CameraExtension::WorldToScreenSize(const Engine::Camera& camera, float worldSize, float clipPlane) {
    const float h = camera.PixelHeight();
    if (camera.Orthographic()) return Divide(h * worldSize * 0.5f, camera.OrthographicSize());
    const float tanHalf = std::tan(camera.FieldOfView() * 0.5f * Engine::Mathf::Deg2Rad);
    return Divide(h * worldSize * 0.5f, tanHalf * clipPlane);
}

Engine::Vec4 CameraExtension::GetClipPlane(const Engine::Camera& camera, Engine::Vec3 point, Engine::Vec3 normal) {
    const Engine::Mat4 m = camera.WorldToCameraMatrix();
    const Engine::Vec3 p = m.MultiplyPoint(point);
    // Transforming two points and subtracting cancels the camera's translation, which must not
    // affect a direction.
    const Engine::Vec3 n = (m.MultiplyPoint(point + normal) - p).Normalized();
    return {n.x, n.y, n.z, -Engine::Vec3::Dot(p, n)};
}

// For near 1 and far 100 the normal form is {-99, 100, -0.99, 1} and the reversed one {99, 1,
// 0.99, 0.01}. The last two entries are the first two divided by the far distance.
std::array<double, 4> CameraExtension::GetZBufferParams(const Engine::Camera& camera, bool reversedDepth) {
    const double f = camera.FarClipPlane(), n = camera.NearClipPlane();
    if (f == 0 || n == 0) return {0, 0, 0, 0};
    if (reversedDepth) return {f / n - 1, 1, 1 / n - 1 / f, 1 / f};
    return {1 - f / n, f / n, 1 / f - 1 / n, 1 / n};
}

namespace {

/// Puts back the camera's target and the read source, however the capture ends.
class CaptureTargets {
public:
    explicit CaptureTargets(Engine::Camera& camera)
        : m_Camera(camera), m_CameraTarget(camera.TargetTexture()), m_Active(Engine::RenderTexture::Active()) {}
    ~CaptureTargets() {
        m_Camera.SetTargetTexture(m_CameraTarget);
        Engine::RenderTexture::SetActive(m_Active);
    }
    CaptureTargets(const CaptureTargets&) = delete;
    CaptureTargets& operator=(const CaptureTargets&) = delete;

private:
    Engine::Camera& m_Camera;
    // Shared ownership keeps the earlier targets alive while the capture has replaced them.
    std::shared_ptr<Engine::RenderTexture> m_CameraTarget;
    std::shared_ptr<Engine::RenderTexture> m_Active;
};

// The lower bound keeps the later cast to int from giving a zero-sized texture, and the upper
// bound keeps it in range.
bool CapturableSide(float side) { return std::isfinite(side) && side >= 1 && side <= Engine::Texture2D::MaxSize; }

}  // namespace

std::shared_ptr<Engine::Texture2D> CameraExtension::Capture(Engine::Camera& camera, Engine::Rect rect) {
    if (!std::isfinite(rect.x) || !std::isfinite(rect.y) || !CapturableSide(rect.width) || !CapturableSide(rect.height))
        throw Engine::ArgumentOutOfRangeError("CameraExtension::Capture: rect must be finite, its sides 1 to " +
                                              std::to_string(Engine::Texture2D::MaxSize) + " pixels");
    auto texture = std::make_shared<Engine::Texture2D>(static_cast<int>(rect.width), static_cast<int>(rect.height),
                                                       Engine::TextureFormat::RGB24, false);
    {
        // Must be built before the targets change, since it records the current ones. Its
        // destructor runs at the end of this block, also when rendering or reading throws.
        CaptureTargets restore(camera);
        auto target = std::make_shared<Engine::RenderTexture>(Engine::Screen::Width(), Engine::Screen::Height(), 0);
        camera.SetTargetTexture(target);
        camera.Render();
        // ReadPixels takes its pixels from the active render target, so the fresh picture has to
        // be made active first.
        Engine::RenderTexture::SetActive(target);
        texture->ReadPixels(rect, 0, 0);
    }
    texture->Apply();
    return texture;
}

std::shared_ptr<Engine::Texture2D> CameraExtension::Capture(Engine::Camera& camera) {
    return Capture(camera, {0, 0, static_cast<float>(Engine::Screen::Width()), static_cast<float>(Engine::Screen::Height())});
}

}  // namespace Orlo::Extension
