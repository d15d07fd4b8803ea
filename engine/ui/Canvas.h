#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"
#include "engine/render/Camera.h"

#include <string>
#include <vector>

namespace Engine {

class RectTransform;

enum class CanvasRenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

/// The root of a UI tree, or a nested canvas that takes its own sorting order.
///
/// A root canvas covers the screen (`Refresh`): in overlay mode its world units are screen
/// pixels (origin bottom-left); in camera mode it stands `PlaneDistance` in front of its
/// camera, filling the view. With ScaleWithScreenSize its size is the screen over a scale
/// factor blended (in log space) between width and height ratios to the reference
/// resolution. Canvases with a higher sorting order are drawn, and hit, above lower ones.
class Canvas : public Behaviour {
public:
    CanvasRenderMode RenderMode() const { return m_RenderMode; }
    void SetRenderMode(CanvasRenderMode m) { m_RenderMode = m; }
    Camera* WorldCamera() const { return m_WorldCamera.Get(); }
    void SetWorldCamera(Camera* c) { m_WorldCamera = c; }
    float PlaneDistance() const { return m_PlaneDistance; }
    void SetPlaneDistance(float d) { m_PlaneDistance = d; }
    int SortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int order) { m_SortingOrder = order; }
    /// A nested canvas uses its own sorting order only when this is on.
    bool OverrideSorting() const { return m_OverrideSorting; }
    void SetOverrideSorting(bool on) { m_OverrideSorting = on; }
    const std::string& SortingLayerName() const { return m_SortingLayer; }
    void SetSortingLayerName(std::string name) { m_SortingLayer = std::move(name); }
    /// Extra vertex channels (bit flags) the canvas's shaders read, such as the second uv set.
    int AdditionalShaderChannels() const { return m_ShaderChannels; }
    void SetAdditionalShaderChannels(int flags) { m_ShaderChannels = flags; }

    CanvasScaleMode ScaleMode() const { return m_ScaleMode; }
    void SetScaleMode(CanvasScaleMode m) { m_ScaleMode = m; }
    Vec2 ReferenceResolution() const { return m_ReferenceResolution; }
    void SetReferenceResolution(Vec2 r) { m_ReferenceResolution = r; }
    /// 0 matches the width ratio, 1 the height ratio.
    float MatchWidthOrHeight() const { return m_Match; }
    void SetMatchWidthOrHeight(float m) { m_Match = m; }
    /// The factor in ConstantPixelSize mode.
    void SetScaleFactor(float f) { m_ScaleFactor = f; }
    /// Canvas units to screen pixels.
    float ScaleFactor() const;

    bool IsRootCanvas() const;
    Canvas* RootCanvas();
    /// Own order when root or overriding, else the enclosing canvas's.
    int EffectiveSortingOrder() const;
    /// The camera pointer events on this canvas are seen through; null for overlays
    /// (and for camera mode without a camera, which then behaves as an overlay).
    Camera* EventCamera() const;
    bool IsOverlay() const { return EventCamera() == nullptr && m_RenderMode != CanvasRenderMode::WorldSpace; }

    /// Places a root canvas over the screen and sizes its RectTransform (adding one if
    /// missing). Nested and world-space canvases are left where they are.
    void Refresh();

    /// Enabled canvases in the order they were enabled.
    static std::vector<Canvas*> All();

    static void Describe(TypeBuilder<Canvas>& b);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    CanvasRenderMode m_RenderMode = CanvasRenderMode::ScreenSpaceOverlay;
    Ref<Camera> m_WorldCamera;
    float m_PlaneDistance = 100.0f;
    int m_SortingOrder = 0;
    bool m_OverrideSorting = false;
    std::string m_SortingLayer = "Default";
    int m_ShaderChannels = 0;
    CanvasScaleMode m_ScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vec2 m_ReferenceResolution{720, 1320};
    float m_Match = 0.0f;
    float m_ScaleFactor = 1.0f;
    bool m_ReportedCameraInside = false;
};

}  // namespace Engine
