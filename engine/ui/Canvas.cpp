/*
 * Keeps the list of enabled canvases and fits root canvases to the screen or to their camera's
 * view. OnEnable and OnDisable maintain the list that All filters, while the root, sorting and
 * camera lookups climb the parents through EnclosingCanvas. Refresh turns the view size and
 * ScaleFactor into a size, position, rotation and scale. The setters merely store values, so a
 * change shows after the next Refresh.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
// Holds Refs, so a canvas that was destroyed reads as null instead of leaving a dangling pointer.
std::vector<Ref<Canvas>>& Registry() {
    static std::vector<Ref<Canvas>> canvases;
    return canvases;
}

// Starts at the parent, so a canvas does not find itself. A disabled canvas above still counts.
Canvas* EnclosingCanvas(const SceneObject& o) {
    for (SceneObject* p = o.Parent(); p; p = p->Parent())
        if (auto* c = p->GetComponent<Canvas>()) return c;
    return nullptr;
}
}  // namespace

void Canvas::Describe(TypeBuilder<Canvas>& b) {
    b.Base<Behaviour>()
        .Field("renderMode", &Canvas::m_RenderMode)
        .Field("worldCamera", &Canvas::m_WorldCamera)
        .Field("planeDistance", &Canvas::m_PlaneDistance)
        .Field("sortingOrder", &Canvas::m_SortingOrder)
        .Field("overrideSorting", &Canvas::m_OverrideSorting)
        .Field("sortingLayerName", &Canvas::m_SortingLayer)
        .Field("additionalShaderChannels", &Canvas::m_ShaderChannels)
        .Field("scaleMode", &Canvas::m_ScaleMode)
        .Field("referenceResolution", &Canvas::m_ReferenceResolution)
        .Field("matchWidthOrHeight", &Canvas::m_Match)
        .Field("scaleFactor", &Canvas::m_ScaleFactor);
}

void Canvas::OnEnable() {
    Registry().push_back(Ref<Canvas>(this));
    Refresh();
}

void Canvas::OnDisable() {
    std::erase_if(Registry(), [this](const Ref<Canvas>& r) { return r.Handle() == Handle() || !r; });
}

// Returns a copy, so callers may enable or disable canvases while going through it.
std::vector<Canvas*> Canvas::All() {
    std::vector<Canvas*> out;
    for (const Ref<Canvas>& r : Registry())
        if (Canvas* c = r.Get(); c && c->IsActiveAndEnabled()) out.push_back(c);
    return out;
}

bool Canvas::IsRootCanvas() const { return EnclosingCanvas(Owner()) == nullptr; }

Canvas* Canvas::RootCanvas() {
    Canvas* root = this;
    while (Canvas* up = EnclosingCanvas(root->Owner())) root = up;
    return root;
}

// Passes the question upwards until a canvas overrides or is the root: an order of 5 below a root
// of order 2 counts as 2, or as 5 with the override on.
int Canvas::EffectiveSortingOrder() const {
    if (m_OverrideSorting) return m_SortingOrder;
    Canvas* up = EnclosingCanvas(Owner());
    return up ? up->EffectiveSortingOrder() : m_SortingOrder;
}

// The root's mode and camera decide; those of a nested canvas are ignored.
Camera* Canvas::EventCamera() const {
    const Canvas* root = this;
    while (Canvas* up = EnclosingCanvas(root->Owner())) root = up;
    switch (root->m_RenderMode) {
        case CanvasRenderMode::ScreenSpaceOverlay: return nullptr;
        case CanvasRenderMode::ScreenSpaceCamera: return root->m_WorldCamera.Get();
        case CanvasRenderMode::WorldSpace: return root->m_WorldCamera ? root->m_WorldCamera.Get() : Camera::Main();
    }
    return nullptr;
}

float Canvas::ScaleFactor() const {
    if (m_ScaleMode == CanvasScaleMode::ConstantPixelSize || m_ReferenceResolution.x <= 0 ||
        m_ReferenceResolution.y <= 0)
        return m_ScaleFactor > 0.0f ? m_ScaleFactor : 1.0f;
    Camera* cam = m_RenderMode == CanvasRenderMode::ScreenSpaceCamera ? m_WorldCamera.Get() : nullptr;
    float w = cam ? cam->PixelWidth() : static_cast<float>(Screen::Width());
    float h = cam ? cam->PixelHeight() : static_cast<float>(Screen::Height());
    float logW = std::log2(w / m_ReferenceResolution.x), logH = std::log2(h / m_ReferenceResolution.y);
    // Blending logarithms makes twice as wide and half as high cancel out at a match of 0.5. For a
    // reference of 720x1320 and a screen of 1440x1320, logW is 1 and logH 0: match 0 gives 2,
    // match 0.5 about 1.41, match 1 gives 1.
    return std::exp2(logW + (logH - logW) * Mathf::Clamp01(m_Match));
}

void Canvas::Refresh() {
    if (!IsRootCanvas() || m_RenderMode == CanvasRenderMode::WorldSpace) return;
    auto* rt = GetComponent<RectTransform>();
    if (!rt) rt = &Owner().AddComponent<RectTransform>();
    Camera* cam = m_RenderMode == CanvasRenderMode::ScreenSpaceCamera ? m_WorldCamera.Get() : nullptr;
    // A camera below its own canvas would be carried along by every placement and run away.
    if (cam && cam->GetTransform().IsChildOf(GetTransform())) {
        // The flag stays set, so the error is logged once per canvas however often Refresh runs.
        if (!m_ReportedCameraInside)
            Log::Error("canvas '" + Owner().Name() + "' has its camera '" + cam->Owner().Name() +
                       "' below it; the canvas is left where it is");
        m_ReportedCameraInside = true;
        return;
    }
    float s = ScaleFactor();
    Rect px = cam ? cam->PixelRect()
                  : Rect(0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    if (px.width <= 0.0f || px.height <= 0.0f) return;  // a camera that shows nothing leaves the canvas alone
    // With both anchors on one point, the size delta is the full size and does not depend on a
    // parent rectangle.
    rt->m_AnchorMin = rt->m_AnchorMax = {0, 0};
    rt->m_Pivot = {0.5f, 0.5f};
    // A 1440x2640 screen at a factor of 2 gives a canvas of 720x1320 units.
    Vec2 size = px.Size() / s;
    if (rt->m_SizeDelta != size) rt->SetSizeDelta(size);
    Transform& t = GetTransform();
    Vec3 pos;
    Quat rot;
    float worldPerUnit = s;
    if (cam) {
        const Transform& ct = cam->GetTransform();
        rot = ct.Rotation();
        pos = ct.Position() + ct.Forward() * m_PlaneDistance;
        // Height of the view in world units at the plane: with a 90 degree field of view and
        // distance 100 it is 2 * 100 * tan(45°) = 200. Over 1000 pixels at a factor of 2, one
        // canvas unit is then 0.4 world units.
        float viewHeight = cam->Orthographic()
                               ? cam->OrthographicSize() * 2.0f
                               : 2.0f * m_PlaneDistance * std::tan(cam->FieldOfView() * Mathf::Deg2Rad * 0.5f);
        worldPerUnit = viewHeight / px.height * s;
    } else {
        // The pivot is the centre, so half the screen size puts the bottom-left corner at the
        // origin.
        pos = {px.width * 0.5f, px.height * 0.5f, 0.0f};
    }
    Vec3 parentScale = t.Parent() ? t.Parent()->LossyScale() : Vec3::One();
    // Divides out the parent's scale, so that the world scale comes out as worldPerUnit.
    Vec3 want{worldPerUnit / parentScale.x, worldPerUnit / parentScale.y, worldPerUnit / parentScale.z};
    if (t.Position() != pos) t.SetPosition(pos);
    if (t.Rotation() != rot) t.SetRotation(rot);
    if (t.LocalScale() != want) t.SetLocalScale(want);
    // Keep the RectTransform from pulling the canvas back towards a parent rectangle's anchors.
    Rect storage;
    // Has to follow SetPosition, as both fields are taken from the final local position.
    rt->m_AnchoredPosition = t.LocalPosition().XY() - rt->AnchorReference(rt->ParentRectValue(storage));
    rt->m_Written = t.LocalPosition().XY();
}

}  // namespace Engine
