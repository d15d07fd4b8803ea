/*
 * Draws the window's frame and cameras into render targets with one shader program. Render clears
 * the drawable, passes each camera in depth order to DrawCamera, then lets CanvasPainter draw on
 * top through SetClip and DrawUi; RenderCamera uses the same DrawCamera on whatever framebuffer is
 * bound. BeginScene has to run before any of this draws, because it selects the program and the
 * texture units. Meshes and textures are uploaded again only when their version changes, while
 * text, lines, tilemaps, particles and canvas geometry share a single stream mesh that is refilled
 * for each draw.
 */
#include "engine/desktop/window/GlRenderer.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/desktop/GpuCache.h"
#include "engine/desktop/ParticleGeometry.h"
#include "engine/desktop/PoseInterpolator.h"
#include "engine/desktop/PrimitiveGeometry.h"
#include "engine/desktop/TilemapGeometry.h"
#include "engine/desktop/window/CanvasPainter.h"
#include "engine/desktop/window/GlApi.h"
#include "engine/desktop/window/GlProgram.h"
#include "engine/desktop/window/PostProcess.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Tilemap.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>

namespace Engine {
namespace {

// Both shaders follow GlslPrelude (GlApi.h), which names the language version.
const char* VertexSource = R"(layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aTint;
uniform mat4 uModel;
uniform mat4 uViewProj;
out vec3 vNormal;
out vec2 vUv;
out vec4 vTint;
void main() {
    vNormal = mat3(uModel) * aNormal;
    vUv = aUv;
    vTint = aTint;
    gl_Position = uViewProj * uModel * vec4(aPos, 1.0);
}
)";

// Modes: 0 lit, 1 unlit, 2 font coverage in the red channel.
const char* FragmentSource = R"(in vec3 vNormal;
in vec2 vUv;
in vec4 vTint;
uniform vec4 uColor;
uniform int uMode;
uniform int uHasTexture;
uniform sampler2D uTexture;
uniform int uHasMask;
uniform sampler2D uMask;
out vec4 fragColor;
void main() {
    // A material's "_MaskTex" hides what its alpha has cut away.
    if (uHasMask == 1 && texture(uMask, vUv).a < 0.5) discard;
    vec4 c = uColor * vTint;
    if (uMode == 2) {
        c.a *= texture(uTexture, vUv).r;
    } else if (uHasTexture == 1) {
        c *= texture(uTexture, vUv);
    }
    if (uMode == 0) {
        vec3 n = normalize(vNormal);
        vec3 light = normalize(vec3(0.35, 1.0, -0.45));
        float diffuse = max(dot(n, light), 0.0);
        c.rgb *= 0.45 + 0.6 * diffuse;
    }
    fragColor = c;
}
)";

// Count is the number of indices from the last upload. A zero Vao means that none of the three GL
// objects exists.
struct GpuMesh {
    GLuint Vao = 0, Vbo = 0, Ebo = 0;
    GLsizei Count = 0;
};

#ifndef NDEBUG
/// Development builds name the pass that left a GL error; release builds check nothing.
void CheckGl(const char* pass) {
    constexpr int MaxReports = 20;
    static int reported = 0;
    for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) {
        // Still loops after the limit, because GL keeps its error flags until they are read. An
        // unread one would be blamed on a later pass.
        if (reported >= MaxReports) continue;
        ++reported;
        Log::Errorf("OpenGL error 0x{:04x} in the {} pass{}", static_cast<unsigned>(e), pass,
                    reported == MaxReports ? " (further errors are not reported)" : "");
    }
}
#else
void CheckGl(const char*) {}
#endif

// Creates the buffers on first use and replaces their whole contents each time. The vertex array
// is bound before the element buffer because it records that binding. Attribute numbers 0 to 3
// must match the locations in VertexSource.
void Upload(GpuMesh& m, const Geometry& g, GLenum usage) {
    if (!m.Vao) {
        glGenVertexArrays(1, &m.Vao);
        glGenBuffers(1, &m.Vbo);
        glGenBuffers(1, &m.Ebo);
    }
    glBindVertexArray(m.Vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.Vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.Vertices.size() * sizeof(Geometry::Vertex)),
                 g.Vertices.data(), usage);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.Ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.Indices.size() * sizeof(std::uint32_t)),
                 g.Indices.data(), usage);
    const GLsizei stride = sizeof(Geometry::Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Geometry::Vertex, Position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Geometry::Vertex, Normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Geometry::Vertex, Uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Geometry::Vertex, Tint)));
    m.Count = static_cast<GLsizei>(g.Indices.size());
}

void Release(GpuMesh& m) {
    if (!m.Vao) return;
    glDeleteVertexArrays(1, &m.Vao);
    glDeleteBuffers(1, &m.Vbo);
    glDeleteBuffers(1, &m.Ebo);
    m = {};
}

// Missing normals become up and missing texture coordinates become zero, so short or empty arrays
// in the mesh are accepted. The sizes are compared for each vertex, which also covers arrays
// shorter than the vertex list.
Geometry FromMesh(const Mesh& mesh) {
    Geometry g;
    const auto& v = mesh.Vertices();
    for (std::size_t i = 0; i < v.size(); ++i) {
        Vec3 n = i < mesh.Normals().size() ? mesh.Normals()[i] : Vec3::Up();
        Vec2 uv = i < mesh.Uvs().size() ? mesh.Uvs()[i] : Vec2{};
        g.Vertices.push_back({v[i], n, uv});
    }
    for (int t : mesh.Triangles()) g.Indices.push_back(static_cast<std::uint32_t>(t));
    return g;
}

void ReleaseTexture(GLuint& id) {
    if (id) glDeleteTextures(1, &id);
    id = 0;
}

}  // namespace

struct GlRenderer::Impl {
    GLuint Program = 0;
    GLint UModel = -1, UViewProj = -1, UColor = -1, UMode = -1, UHasTexture = -1, UTexture = -1;
    GLint UHasMask = -1, UMask = -1;
    // Asked before the texture cache. It may be empty, and then every texture comes from the CPU
    // pixels.
    std::function<unsigned(const Texture2D&)> TargetTextures;
    PostProcess Post;
    std::map<MeshShape, GpuMesh> Primitives;
    // Both caches are keyed by the object and its version, pruned at the start of Render and
    // emptied in the destructor.
    GpuCache<GpuMesh> Custom;
    GpuCache<GLuint> Textures;
    GpuMesh Stream;  // text, lines and screen quads, rebuilt per draw
    GLuint FontTexture = 0;
    // The canvas size in logical points. ScreenProjection and SetClip both use it, which keeps
    // clip rectangles in line with the geometry.
    Vec2 Logical{720, 1320};
    // Set by Render before the canvas pass, since SetClip converts logical points with it.
    Rect Viewport;

    // Expects the program in use and uViewProj already set. Texture 0 switches sampling off for
    // modes 0 and 1 and leaves the old binding in place. Mode 2 samples in any case, so it needs a
    // real texture.
    void Draw(const GpuMesh& m, const Mat4& model, Color c, int mode, GLuint texture) {
        glUniformMatrix4fv(UModel, 1, GL_FALSE, model.Data());
        glUniform4f(UColor, c.r, c.g, c.b, c.a);
        glUniform1i(UMode, mode);
        glUniform1i(UHasTexture, texture ? 1 : 0);
        if (texture) {
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, texture);
        }
        glBindVertexArray(m.Vao);
        glDrawElements(GL_TRIANGLES, m.Count, GL_UNSIGNED_INT, nullptr);
    }

    // Returns 0 for nothing to sample, then tries the render target lookup, and only then the
    // cache. An upload binds to the active unit, which BindMask keeps at 0, so a caller must fetch
    // its textures before binding them for a draw.
    GLuint TextureOf(const Texture2D* t) {
        if (!t || t->Width() <= 0 || t->Height() <= 0) return 0;
        if (TargetTextures)
            if (GLuint target = TargetTextures(*t)) return target;
        auto [id, upload] = Textures.Get(*t, t->Version());
        if (!upload) return id;
        if (!id) glGenTextures(1, &id);
        glBindTexture(GL_TEXTURE_2D, id);
        std::vector<Color> px = t->GetPixels();
        std::vector<std::uint8_t> rgba(px.size() * 4);
        for (std::size_t i = 0; i < px.size(); ++i) {
            // Clamps before scaling, because converting a float outside the byte's range is
            // undefined: 1.2 becomes 255 and -0.1 becomes 0.
            auto b = [](float f) { return static_cast<std::uint8_t>(std::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f); };
            rgba[i * 4] = b(px[i].r);
            rgba[i * 4 + 1] = b(px[i].g);
            rgba[i * 4 + 2] = b(px[i].b);
            rgba[i * 4 + 3] = b(px[i].a);
        }
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->Width(), t->Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        return id;
    }

    // The mask lives on unit 1, as BeginScene tells the shader. Unit 0 is made active again
    // because TextureOf binds on the active unit. A mask of 0 only turns the test off.
    void BindMask(GLuint mask) {
        glUniform1i(UHasMask, mask ? 1 : 0);
        if (!mask) return;
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, mask);
        glActiveTexture(GL_TEXTURE0);
    }

    const GpuMesh& MeshOf(const Mesh& mesh) {
        auto [gpu, upload] = Custom.Get(mesh, mesh.Version());
        // Marked dynamic because a changed mesh version refills the same buffers.
        if (upload) Upload(gpu, FromMesh(mesh), GL_DYNAMIC_DRAW);
        return gpu;
    }
};

GlRenderer::GlRenderer() : m_Impl(std::make_unique<Impl>()) {}

// Without a program nothing else was made, so no GL call is needed. If Init stopped later, the
// empty caches and zero names below are passed over.
GlRenderer::~GlRenderer() {
    if (!m_Impl->Program) return;
    for (auto& [shape, m] : m_Impl->Primitives) Release(m);
    m_Impl->Custom.Clear(Release);
    m_Impl->Textures.Clear(ReleaseTexture);
    Release(m_Impl->Stream);
    if (m_Impl->FontTexture) glDeleteTextures(1, &m_Impl->FontTexture);
    glDeleteProgram(m_Impl->Program);
}

// Builds what lasts for the renderer's whole life: the program, the effects, the four primitive
// shapes and the font texture. An error in the first two ends Init. A missing font does not, and
// text is then left out while everything else still draws.
bool GlRenderer::Init(std::string& error) {
    Impl& d = *m_Impl;
    d.Program = GlProgram::Build("the renderer", VertexSource, FragmentSource, error);
    if (!d.Program) return false;
    d.UModel = glGetUniformLocation(d.Program, "uModel");
    d.UViewProj = glGetUniformLocation(d.Program, "uViewProj");
    d.UColor = glGetUniformLocation(d.Program, "uColor");
    d.UMode = glGetUniformLocation(d.Program, "uMode");
    d.UHasTexture = glGetUniformLocation(d.Program, "uHasTexture");
    d.UTexture = glGetUniformLocation(d.Program, "uTexture");
    d.UHasMask = glGetUniformLocation(d.Program, "uHasMask");
    d.UMask = glGetUniformLocation(d.Program, "uMask");
    if (!d.Post.Init(error)) return false;
    for (MeshShape s : {MeshShape::Box, MeshShape::Sphere, MeshShape::Cylinder, MeshShape::Quad})
        Upload(d.Primitives[s], PrimitiveGeometry::Build(s), GL_STATIC_DRAW);

    // 48 pixels is the size all text is scaled from, through PixelHeight().
    if (m_Font.Load(FontAtlas::DefaultFontPath(), 48.0f)) {
        glGenTextures(1, &d.FontTexture);
        glBindTexture(GL_TEXTURE_2D, d.FontTexture);
        // The atlas has one byte per texel, so rows are declared unpadded. GL_R8 puts the coverage
        // in the red channel, where mode 2 of the fragment shader reads it.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, m_Font.Width(), m_Font.Height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                     m_Font.Bitmap().data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    }
    return true;
}

namespace {

// A renderer with its sort keys worked out once, so that sorting does not resolve materials again
// at each comparison.
struct Item {
    const Renderer* R;
    float Distance;
    bool Transparent;
};

bool IsTransparent(const Renderer& r, Color c) {
    auto m = r.SharedMaterial();
    // The small margin lets rounding in a colour pass: alpha 0.9995 still counts as opaque, 0.99
    // does not. A queue of 3000 or above makes even a fully opaque colour transparent.
    return c.a < 0.999f || (m && m->RenderQueue() >= 3000);
}

// Picks by priority: a "_TintColor" other than clear, then the label's or line's own colour, then
// "_Color" with white as its default. A tint set to clear cannot be told from an absent one and is
// ignored.
Color MainColor(const Renderer& r) {
    Color base = r.ResolveColor("_Color", 0, Color::White());
    Color tint = r.ResolveColor("_TintColor", 0, Color::Clear());
    if (tint != Color::Clear()) return tint;
    if (auto* label = dynamic_cast<const TextLabel*>(&r)) return label->GetColor();
    if (auto* line = dynamic_cast<const LineRenderer*>(&r)) return line->StartColor();
    return base;
}

int ModeOf(const Renderer& r) {
    auto m = r.SharedMaterial();
    if (!m) return 0;
    const std::string& s = m->Shader();
    // Matches anywhere in the shader name and minds upper and lower case. A renderer without a
    // material counts as lit.
    return s.find("Unlit") != std::string::npos || s.find("Particle") != std::string::npos || s.find("UI") != std::string::npos ? 1 : 0;
}

}  // namespace

// The program must be in use before the sampler uniforms are set, as glUniform acts on the current
// program. Units 0 and 1 are the ones Draw and BindMask bind to. Blending stays on for opaque
// items too.
void GlRenderer::BeginScene() {
    Impl& d = *m_Impl;
    glUseProgram(d.Program);
    glUniform1i(d.UTexture, 0);
    glUniform1i(d.UMask, 1);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void GlRenderer::Render(Vec2 drawable, Rect viewport, const PoseInterpolator* poses, float alpha) {
    Impl& d = *m_Impl;
    d.Custom.Prune(Release);
    d.Textures.Prune(ReleaseTexture);
    // Covers the whole drawable with the scissor off, so the bars around the letterboxed viewport
    // are cleared as well. Without any camera this colour is what lies behind the canvas.
    glViewport(0, 0, static_cast<GLsizei>(drawable.x), static_cast<GLsizei>(drawable.y));
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.05f, 0.05f, 0.07f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    BeginScene();

    std::vector<Camera*> cameras = Camera::AllCameras();
    // A stable sort keeps cameras of equal depth in the order AllCameras gives, so their overlap
    // does not flicker between frames.
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->Depth() < b->Depth(); });
    bool cleared = false;
    for (Camera* cam : cameras) {
        Rect v = cam->Viewport();
        // The camera's rectangle is a fraction of the viewport. With a viewport at x 100 and 600
        // wide, a camera on the right half (x 0.5, width 0.5) starts at 400 and is 300 wide.
        GLint x = static_cast<GLint>(viewport.x + v.x * viewport.width);
        GLint y = static_cast<GLint>(viewport.y + v.y * viewport.height);
        auto w = static_cast<GLsizei>(v.width * viewport.width), h = static_cast<GLsizei>(v.height * viewport.height);
        // The first camera clears the screen to its background; later ones draw over it.
        DrawCamera(*cam, x, y, w, h, !cleared, poses, alpha);
        cleared = true;
    }
    glDisable(GL_SCISSOR_TEST);

    // Canvas pass: logical screen points straight onto the letterboxed viewport.
    glViewport(static_cast<GLint>(viewport.x), static_cast<GLint>(viewport.y), static_cast<GLsizei>(viewport.width),
               static_cast<GLsizei>(viewport.height));
    glDisable(GL_DEPTH_TEST);
    // Has to be stored before Paint, because SetClip turns logical points into pixels with it.
    d.Viewport = viewport;
    CanvasPainter::Paint(*this);
    glDisable(GL_SCISSOR_TEST);
    CheckGl("canvas");
}

// Draws into the framebuffer the caller has bound. Colour is not cleared, so the background
// already there keeps its alpha, whereas the clear in DrawCamera would write alpha 1. No poses are
// passed, so transforms are taken as they are now.
void GlRenderer::RenderCamera(const Camera& camera, int width, int height) {
    const Rect v = camera.PixelRectIn(static_cast<float>(width), static_cast<float>(height));
    const auto x = static_cast<GLint>(v.x), y = static_cast<GLint>(v.y);
    // Both edges are cut to whole pixels and the size is their difference. From 10.6 to 20.4 that
    // gives x 10 and width 10, and a neighbour that starts at 20.4 begins at 20, so no gap opens
    // between them.
    const auto w = static_cast<GLsizei>(v.XMax()) - x, h = static_cast<GLsizei>(v.YMax()) - y;
    if (w <= 0 || h <= 0) return;
    BeginScene();
    DrawCamera(camera, x, y, w, h, false, nullptr, 1.0f);
    glDisable(GL_SCISSOR_TEST);
    CheckGl("camera into a render target");
}

// Clears, collects the visible renderers, sorts them, draws each by its concrete type, and ends
// with particles and image effects. It relies on BeginScene having run, and it leaves the scissor
// test on for its caller to switch off.
void GlRenderer::DrawCamera(const Camera& cam, int x, int y, int w, int h, bool clearColour, const PoseInterpolator* poses,
                            float alpha) {
    Impl& d = *m_Impl;
    glViewport(x, y, w, h);
    // glClear ignores the viewport but obeys the scissor, so this keeps one camera's clear out of
    // another's rectangle.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    // Needed for the depth clear below, which does nothing while depth writes are off.
    glDepthMask(GL_TRUE);
    if (clearColour) {
        Color bg = cam.BackgroundColor();
        glClearColor(bg.r, bg.g, bg.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        // Depth starts afresh for each later camera, so it draws over the earlier picture whatever
        // the distances were.
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    // The result is remembered because End must run only when Begin took the camera on.
    const bool post = d.Post.Begin(cam, x, y, w, h);
    Mat4 viewProj = cam.ProjectionMatrix() * cam.WorldToCameraMatrix();
    glUniformMatrix4fv(d.UViewProj, 1, GL_FALSE, viewProj.Data());
    Vec3 eye = cam.GetTransform().Position();

    std::vector<Item> items;
    for (Renderer* r : Renderer::All()) {
        // Each layer is one bit of the mask: layer 3 is drawn when the bit worth 8 is set.
        if (!((cam.CullingMask() >> r->Owner().Layer()) & 1)) continue;
        Color c = MainColor(*r);
        items.push_back({r, Vec3::Distance(eye, r->GetTransform().Position()), IsTransparent(*r, c)});
    }
    // Opaque first in any order, then transparent ones far to near.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.Transparent != b.Transparent) return !a.Transparent;
        if (a.Transparent && a.R->SortingOrder() != b.R->SortingOrder()) return a.R->SortingOrder() < b.R->SortingOrder();
        return a.Transparent && a.Distance > b.Distance;
    });
    glEnable(GL_DEPTH_TEST);
    for (const Item& it : items) {
        // Transparent items are tested against depth but do not write it, so they cannot hide one
        // another. Setting this for each item also undoes the change made by the text branch.
        glDepthMask(it.Transparent ? GL_FALSE : GL_TRUE);
        const Renderer& r = *it.R;
        const Transform& t = r.GetTransform();
        // With poses the matrix is taken between simulation steps by alpha; without them it is the
        // transform's current one. The sort distance above uses the current position in both
        // cases.
        const Mat4 world = poses ? poses->World(t.Handle(), t.LocalToWorld(), alpha) : t.LocalToWorld();
        Color c = MainColor(r);
        if (auto* mr = dynamic_cast<const MeshRenderer*>(&r)) {
            const Mesh* mesh = mr->GetMesh();
            if (!mesh) continue;
            GLuint tex = 0, mask = 0;
            if (auto m = r.SharedMaterial()) {
                // Both lookups finish before anything is bound for the draw, since an upload
                // changes the binding of unit 0.
                tex = d.TextureOf(m->MainTexture().get());
                mask = d.TextureOf(m->GetTexture("_MaskTex").get());
            }
            d.BindMask(mask);
            if (mesh->Shape() == MeshShape::Custom) {
                d.Draw(d.MeshOf(*mesh), world, c, ModeOf(r), tex);
            } else {
                // The size is applied first, in the shape's own space, and then the object's
                // transform. That lets all boxes share one GPU mesh.
                d.Draw(d.Primitives[mesh->Shape()], world * Mat4::Scale(mesh->Size()), c, ModeOf(r), tex);
            }
            // Switched off again because text, lines, tilemaps, particles and the canvas use the
            // same shader and would otherwise be cut by this mask.
            d.BindMask(0);
        } else if (auto* label = dynamic_cast<const TextLabel*>(&r)) {
            if (!m_Font.Loaded() || label->GetText().empty()) continue;
            float advance = 0;
            auto quads = m_Font.Layout(label->GetText(), advance);
            // The glyphs were baked at 48 pixels, so a font size of 24 scales them by 0.5.
            float scale = label->FontSize() / m_Font.PixelHeight();
            Geometry g;
            // Shifts by half the width to centre the line, and lowers the baseline by 0.35 of the
            // pixel height, 16.8 at 48, so that the letters sit around the object's origin.
            float dx = -advance * 0.5f, dy = -m_Font.PixelHeight() * 0.35f;
            for (const auto& q : quads) {
                auto base = static_cast<std::uint32_t>(g.Vertices.size());
                Vec3 n{0, 0, -1};
                g.Vertices.push_back({{(q.Min.x + dx) * scale, (q.Min.y + dy) * scale, 0}, n, q.UvMin});
                g.Vertices.push_back({{(q.Max.x + dx) * scale, (q.Min.y + dy) * scale, 0}, n, {q.UvMax.x, q.UvMin.y}});
                g.Vertices.push_back({{(q.Max.x + dx) * scale, (q.Max.y + dy) * scale, 0}, n, q.UvMax});
                g.Vertices.push_back({{(q.Min.x + dx) * scale, (q.Max.y + dy) * scale, 0}, n, {q.UvMin.x, q.UvMax.y}});
                // Corners run round the quad from the lower left, so 0-1-2 and 0-2-3 split it
                // along one diagonal. base moves the indices past the glyphs already added.
                for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) g.Indices.push_back(base + i);
            }
            Upload(d.Stream, g, GL_STREAM_DRAW);
            // An opaque label would otherwise write depth for its whole quads, and the empty parts
            // around the letters would hide what is drawn later behind them.
            glDepthMask(GL_FALSE);
            d.Draw(d.Stream, world, c, 2, d.FontTexture);
        } else if (auto* line = dynamic_cast<const LineRenderer*>(&r)) {
            const auto& pts = line->Positions();
            // One point makes no segment, and the loop below needs a pair.
            if (pts.size() < 2) continue;
            Geometry g;
            for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
                Vec3 a = pts[i], b = pts[i + 1];
                // Points are brought into world space here, which is why the draw below uses the
                // identity matrix.
                if (!line->UseWorldSpace()) {
                    a = r.GetTransform().TransformPoint(a);
                    b = r.GetTransform().TransformPoint(b);
                }
                // The offset is level and at right angles to the segment, giving a flat ribbon. A
                // segment along x with width 0.2 gets corners 0.1 to either side in z.
                Vec3 side = Vec3::Cross(b - a, Vec3::Up()).Normalized() * (line->StartWidth() * 0.5f);
                auto base = static_cast<std::uint32_t>(g.Vertices.size());
                for (Vec3 p : {a - side, a + side, b + side, b - side}) g.Vertices.push_back({p, Vec3::Up(), {}});
                for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) g.Indices.push_back(base + k);
            }
            Upload(d.Stream, g, GL_STREAM_DRAW);
            d.Draw(d.Stream, Mat4::Identity(), c, 1, 0);
        } else if (auto* map = dynamic_cast<const Tilemap*>(&r)) {
            // Rebuilt for each camera and frame, with no version check. White leaves the colours
            // to the tints in the vertices.
            Upload(d.Stream, TilemapGeometry::Build(*map), GL_STREAM_DRAW);
            d.Draw(d.Stream, world, Color::White(), 1, 0);
        }
    }
    // Particles last, unlit and without depth writes, over what the camera drew.
    glDepthMask(GL_FALSE);
    const Transform& eyeT = cam.GetTransform();
    for (const ParticleSystem* ps : ParticleSystem::All()) {
        if (ps->Particles().empty() || !((cam.CullingMask() >> ps->Owner().Layer()) & 1)) continue;
        // The camera's right and up axes go into the geometry, so it has to be built anew for each
        // camera.
        Upload(d.Stream, ParticleGeometry::Build(*ps, eyeT.Right(), eyeT.Up()), GL_STREAM_DRAW);
        d.Draw(d.Stream, Mat4::Identity(), Color::White(), 1, 0);
    }
    // The next depth clear needs writes on again, including the one at the start of Render.
    glDepthMask(GL_TRUE);
    if (post) {
        d.Post.End(cam, viewProj, x, y, w, h);
        CheckGl("image effect");
    }
    CheckGl("camera");
}

// Converts a logical rectangle to pixels inside the viewport, and no rectangle means no clipping.
// With a 360 by 660 viewport at x 20 the scale is 0.5, so logical x 100 and width 200 become 70
// and 100.
void GlRenderer::SetClip(const std::optional<Rect>& logical) {
    Impl& d = *m_Impl;
    if (!logical) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    float sx = d.Viewport.width / d.Logical.x, sy = d.Viewport.height / d.Logical.y;
    glEnable(GL_SCISSOR_TEST);
    glScissor(static_cast<GLint>(d.Viewport.x + logical->x * sx), static_cast<GLint>(d.Viewport.y + logical->y * sy),
              static_cast<GLsizei>(std::max(0.0f, logical->width * sx)),
              static_cast<GLsizei>(std::max(0.0f, logical->height * sy)));
}

// Sets its own view matrix each time, so canvas parts with different projections can follow one
// another. Font coverage takes the atlas and ignores `texture`; a null texture leaves the plain
// vertex colours. The program from BeginScene must still be in use.
void GlRenderer::DrawUi(const Geometry& g, const Mat4& viewProj, const Texture2D* texture, bool fontCoverage) {
    Impl& d = *m_Impl;
    if (g.Indices.empty()) return;
    glUniformMatrix4fv(d.UViewProj, 1, GL_FALSE, viewProj.Data());
    Upload(d.Stream, g, GL_STREAM_DRAW);
    d.Draw(d.Stream, Mat4::Identity(), Color::White(), fontCoverage ? 2 : 1,
           fontCoverage ? d.FontTexture : d.TextureOf(texture));
}

// The lookup is called during drawing, so whatever it captures must live as long as it is
// installed. When it returns 0 the texture goes through the cache.
void GlRenderer::SetTargetTextures(std::function<unsigned(const Texture2D&)> lookup) {
    m_Impl->TargetTextures = std::move(lookup);
}

Mat4 GlRenderer::ScreenProjection() const { return Mat4::Ortho(0, m_Impl->Logical.x, 0, m_Impl->Logical.y, -1000, 1000); }

// Runs the same Layout as drawing does, so measured and drawn widths agree. An advance of 96 at
// the baked 48 pixels gives 48 for size 24. Without a font the width is 0, which also avoids
// dividing by an unset pixel height.
float GlRenderer::MeasureText(std::string_view text, float size) const {
    if (!m_Font.Loaded()) return 0;
    float advance = 0;
    m_Font.Layout(text, advance);
    return advance * size / m_Font.PixelHeight();
}

}  // namespace Engine
