/*
 * Turns a camera's settings into pixel rects, matrices, point conversions and visibility tests,
 * and keeps the process-wide list of enabled cameras. A world point reaches the screen through
 * normalised device, then viewport, then pixel coordinates, and ScreenToWorldPoint walks the same
 * steps back. Throughout, z carries the distance along the camera's forward axis. Sizes are read
 * afresh at each call, so a new target or viewport takes effect at once.
 */
#include "engine/render/Camera.h"

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/RenderFieldTraits.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
// Holds Refs, not plain pointers, so readers must test each one for null before use.
std::vector<Ref<Camera>>& CameraRegistry() {
    static std::vector<Ref<Camera>> cameras;
    return cameras;
}
}  // namespace

void Camera::Describe(TypeBuilder<Camera>& b) {
    b.Base<Behaviour>()
        .Field("orthographic", &Camera::m_Orthographic)
        .Field("orthographicSize", &Camera::m_OrthographicSize)
        .Field("fieldOfView", &Camera::m_FieldOfView)
        .Field("nearClipPlane", &Camera::m_Near)
        .Field("farClipPlane", &Camera::m_Far)
        .Field("viewport", &Camera::m_Viewport)
        .Field("depth", &Camera::m_Depth)
        .Field("backgroundColor", &Camera::m_Background)
        .Field("cullingMask", &Camera::m_CullingMask);
}

void Camera::OnEnable() { CameraRegistry().push_back(Ref<Camera>(this)); }

void Camera::OnDisable() {
    auto& reg = CameraRegistry();
    // Also sweeps out entries whose camera is gone.
    std::erase_if(reg, [this](const Ref<Camera>& r) { return r.Handle() == Handle() || !r; });
}

Camera* Camera::Main() {
    // Entries stand in the order they were enabled, so the earliest tagged camera wins. Being
    // listed is not enough: the active state is checked again here.
    for (const Ref<Camera>& r : CameraRegistry())
        if (Camera* c = r.Get(); c && c->IsActiveAndEnabled() && c->Owner().CompareTag("MainCamera")) return c;
    return nullptr;
}

std::vector<Camera*> Camera::AllCameras() {
    std::vector<Camera*> out;
    for (const Ref<Camera>& r : CameraRegistry())
        if (Camera* c = r.Get(); c && c->IsActiveAndEnabled()) out.push_back(c);
    return out;
}

Rect Camera::PixelRect() const {
    return PixelRectIn(static_cast<float>(m_Target ? m_Target->Width() : Screen::Width()),
                       static_cast<float>(m_Target ? m_Target->Height() : Screen::Height()));
}

Rect Camera::PixelRectIn(float w, float h) const {
    // A viewport reaching past the target is clipped to it, so pixel rects, aspect and
    // picking never address pixels that are not there.
    float x0 = std::clamp(m_Viewport.x, 0.0f, 1.0f), y0 = std::clamp(m_Viewport.y, 0.0f, 1.0f);
    // Clamping the far edges, not the size, keeps the near edge in place: x = 0.5 with width 1 on
    // an 800 pixel target gives x 400, width 400.
    float x1 = std::clamp(m_Viewport.XMax(), 0.0f, 1.0f), y1 = std::clamp(m_Viewport.YMax(), 0.0f, 1.0f);
    return {x0 * w, y0 * h, (x1 - x0) * w, (y1 - y0) * h};
}

void Camera::Render() const {
    if (m_Target) RenderTexture::Render(*this, *m_Target);
}

float Camera::Aspect() const {
    Rect r = PixelRect();
    // A rect without height would divide by zero, so it counts as square.
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

Mat4 Camera::ProjectionMatrix() const {
    float aspect = Aspect();
    if (m_Orthographic) {
        // The size is half the height: 5 at aspect 2 shows 20 by 10 units.
        float h = m_OrthographicSize, w = h * aspect;
        return Mat4::Ortho(-w, w, -h, h, m_Near, m_Far);
    }
    return Mat4::Perspective(m_FieldOfView, aspect, m_Near, m_Far);
}

Mat4 Camera::WorldToCameraMatrix() const {
    const Transform& t = GetTransform();
    return Mat4::View(t.Position(), t.Rotation());
}

Vec3 Camera::WorldToNdc(Vec3 world) const {
    const Transform& t = GetTransform();
    Vec3 local = t.Rotation().Inverse() * (world - t.Position());
    // Half the visible height at the point's depth: 60 degrees at depth 10 gives about 5.77.
    // Behind a perspective camera this turns negative and mirrors x and y, so callers must check z
    // before trusting them.
    float halfH = m_Orthographic ? m_OrthographicSize : std::tan(m_FieldOfView * Mathf::Deg2Rad * 0.5f) * local.z;
    float halfW = halfH * Aspect();
    // A perspective point level with the camera has no height to divide by; it maps to the centre
    // with its depth kept.
    if (halfH == 0.0f || halfW == 0.0f) return {0, 0, local.z};
    return {local.x / halfW, local.y / halfH, local.z};
}

Vec3 Camera::NdcToWorld(Vec3 ndc) const {
    const Transform& t = GetTransform();
    // Uses the same depth scaling as WorldToNdc, so the two must change together. At z = 0 every
    // perspective point collapses onto the camera's position.
    float halfH = m_Orthographic ? m_OrthographicSize : std::tan(m_FieldOfView * Mathf::Deg2Rad * 0.5f) * ndc.z;
    float halfW = halfH * Aspect();
    Vec3 local{ndc.x * halfW, ndc.y * halfH, ndc.z};
    return t.Position() + t.Rotation() * local;
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    Vec3 n = WorldToNdc(world);
    return {(n.x + 1.0f) * 0.5f, (n.y + 1.0f) * 0.5f, n.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 v) const { return NdcToWorld({v.x * 2.0f - 1.0f, v.y * 2.0f - 1.0f, v.z}); }

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec3 v = WorldToViewportPoint(world);
    Rect r = PixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    Rect r = PixelRect();
    float vx = r.width > 0.0f ? (screen.x - r.x) / r.width : 0.0f;
    float vy = r.height > 0.0f ? (screen.y - r.y) / r.height : 0.0f;
    return ViewportToWorldPoint({vx, vy, screen.z});
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
    Vec3 nearPoint = ScreenToWorldPoint({screen.x, screen.y, m_Near});
    // Orthographic rays run parallel; perspective rays fan out from the camera's position, so
    // their direction differs with each screen point.
    if (m_Orthographic) return {nearPoint, GetTransform().Forward()};
    return {nearPoint, nearPoint - GetTransform().Position()};
}

bool Camera::IsVisible(const Bounds& b) const {
    // Outside when all eight corners lie beyond one side of the clip volume.
    Mat4 clip = ProjectionMatrix() * WorldToCameraMatrix();
    Vec3 mn = b.Min(), mx = b.Max();
    int outside[6] = {0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 8; ++i) {
        Vec4 p = clip * Vec4({i & 1 ? mx.x : mn.x, i & 2 ? mx.y : mn.y, i & 4 ? mx.z : mn.z}, 1.0f);
        // Compared against w without dividing by it, since a corner behind a perspective camera
        // has a negative w and the division would flip its side.
        outside[0] += p.x < -p.w;
        outside[1] += p.x > p.w;
        outside[2] += p.y < -p.w;
        outside[3] += p.y > p.w;
        outside[4] += p.z < -p.w;
        outside[5] += p.z > p.w;
    }
    // All eight corners must fail the same side. Corners outside different sides still pass, so a
    // large box around the whole view counts as visible, and so may one just past a corner of the
    // volume.
    return std::none_of(std::begin(outside), std::end(outside), [](int n) { return n == 8; });
}

void Camera::AddImageEffect(ImageEffect& effect) {
    // Adding an effect twice keeps its first place in the order.
    if (std::find(m_Effects.begin(), m_Effects.end(), &effect) == m_Effects.end()) m_Effects.push_back(&effect);
}

void Camera::RemoveImageEffect(ImageEffect& effect) { std::erase(m_Effects, &effect); }

}  // namespace Engine
