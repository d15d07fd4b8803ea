#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Mat4.h"
#include "engine/core/Rect.h"
#include "engine/render/Bounds.h"
#include "engine/render/Ray.h"

#include <memory>
#include <vector>

namespace Engine {

class ImageEffect;
class RenderTexture;

/// A view into the scene: perspective or orthographic, looking along its object's +z.
/// Screen points are pixels from the bottom-left corner with z = distance in front of
/// the camera (along its forward axis), in world units.
class Camera : public Behaviour {
public:
    bool Orthographic() const { return m_Orthographic; }
    void SetOrthographic(bool on) { m_Orthographic = on; }
    /// Half the visible height in world units (orthographic).
    float OrthographicSize() const { return m_OrthographicSize; }
    void SetOrthographicSize(float size) { m_OrthographicSize = size; }
    /// Vertical field of view in degrees (perspective).
    float FieldOfView() const { return m_FieldOfView; }
    void SetFieldOfView(float degrees) { m_FieldOfView = degrees; }
    float NearClipPlane() const { return m_Near; }
    void SetNearClipPlane(float d) { m_Near = d; }
    float FarClipPlane() const { return m_Far; }
    void SetFarClipPlane(float d) { m_Far = d; }
    /// Normalised part of the screen it draws to; (0, 0, 1, 1) is the whole screen.
    Rect Viewport() const { return m_Viewport; }
    void SetViewport(Rect r) { m_Viewport = r; }
    /// Cameras draw in ascending depth.
    float Depth() const { return m_Depth; }
    void SetDepth(float d) { m_Depth = d; }
    Color BackgroundColor() const { return m_Background; }
    void SetBackgroundColor(Color c) { m_Background = c; }
    /// Bit mask of the layers it draws.
    int CullingMask() const { return m_CullingMask; }
    void SetCullingMask(int mask) { m_CullingMask = mask; }

    /// Draws into this instead of the screen; null for the screen.
    const std::shared_ptr<RenderTexture>& TargetTexture() const { return m_Target; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> target) { m_Target = std::move(target); }
    /// Draws once into the target texture now (nothing without one).
    void Render() const;

    /// Post-processing passes, in order; the effect removes itself before it goes.
    void AddImageEffect(ImageEffect& effect);
    void RemoveImageEffect(ImageEffect& effect);
    const std::vector<ImageEffect*>& ImageEffects() const { return m_Effects; }
    /// Whether the front end keeps the camera's depth as a texture for its effects.
    bool DepthTexture() const { return m_DepthTexture; }
    void SetDepthTexture(bool on) { m_DepthTexture = on; }

    /// The viewport in screen pixels (of the target texture when there is one).
    Rect PixelRect() const;
    /// The viewport in pixels of a target of `width` x `height`, clipped to it.
    Rect PixelRectIn(float width, float height) const;
    float PixelWidth() const { return PixelRect().width; }
    float PixelHeight() const { return PixelRect().height; }
    float Aspect() const;

    /// GL-style matrices for the front end.
    Mat4 ProjectionMatrix() const;
    Mat4 WorldToCameraMatrix() const;

    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    /// Viewport points are normalised 0..1 over the viewport, z as for screen points.
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    /// From the near plane through the screen point.
    Ray ScreenPointToRay(Vec2 screen) const;
    /// Whether the box reaches into the view volume (between the clip planes).
    bool IsVisible(const Bounds& worldBounds) const;

    /// The first enabled camera tagged "MainCamera", or null.
    static Camera* Main();
    /// Enabled cameras in the order they were enabled.
    static std::vector<Camera*> AllCameras();

    static void Describe(TypeBuilder<Camera>& b);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    /// (x, y) normalised device coordinates and depth of a world point.
    Vec3 WorldToNdc(Vec3 world) const;
    Vec3 NdcToWorld(Vec3 ndc) const;

    bool m_Orthographic = false;
    float m_OrthographicSize = 5.0f;
    float m_FieldOfView = 60.0f;
    float m_Near = 0.3f;
    float m_Far = 1000.0f;
    Rect m_Viewport{0, 0, 1, 1};
    float m_Depth = 0.0f;
    Color m_Background{0.19f, 0.3f, 0.47f, 1.0f};
    int m_CullingMask = -1;
    std::shared_ptr<RenderTexture> m_Target;
    std::vector<ImageEffect*> m_Effects;
    bool m_DepthTexture = false;
};

}  // namespace Engine
