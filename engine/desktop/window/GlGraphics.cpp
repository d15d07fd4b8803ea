/*
 * Draws into render targets on the GPU and moves pixels between each target's GPU texture and the
 * Texture2D behind it. Drawing goes through Impl::Prepare, which finds or makes the GPU copy,
 * uploads the CPU pixels when their version has moved on, and binds the framebuffer. Drawing then
 * sets GpuNewer, and Resolve reads back only while that flag is set. SyncedVersion and GpuNewer
 * together decide which side is current, so a change to either side must keep both right.
 * KeepShownFrame and ReadScreen form a separate path for the window's picture. Init must succeed
 * before DrawMesh has a shader.
 */
#include "engine/desktop/window/GlGraphics.h"

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/desktop/window/GlProgram.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture2D.h"

#include "engine/desktop/window/GlApi.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Engine {

namespace {

// World points land in the target through "_ScaleOffset", as the software device maps them.
const char* BrushVertex = R"(layout(location = 0) in vec3 aPos;
uniform mat4 uModel;
uniform vec4 uScaleOffset;
void main() {
    vec2 p = (uModel * vec4(aPos, 1.0)).xy;
    gl_Position = vec4((p - uScaleOffset.xy) / uScaleOffset.zw * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Prepare turns blending off, so this value replaces all four channels of the target instead of
// mixing with them.
const char* BrushFragment = R"(uniform vec4 uValue;
out vec4 fragColor;
void main() { fragColor = uValue; }
)";

/// A render target on the GPU: its framebuffer, colour texture and (once a camera draws into
/// it) depth buffer, and which side is newer.
struct GpuTarget {
    GLuint Fbo = 0, Colour = 0, Depth = 0;
    int Width = 0, Height = 0;
    // The size the depth buffer was last allocated at, kept apart from Width and Height so that
    // AttachDepth notices a resized target.
    int DepthWidth = 0, DepthHeight = 0;
    std::uint64_t SyncedVersion = 0;  ///< the CPU pixels' version the GPU copy started from
    bool GpuNewer = false;            ///< drawn on the GPU since the CPU pixels were read back
};

// Names that are zero were never generated and are passed over. The reset to an empty GpuTarget
// makes a second call harmless.
void ReleaseTarget(GpuTarget& t) {
    if (t.Fbo) glDeleteFramebuffers(1, &t.Fbo);
    if (t.Colour) glDeleteTextures(1, &t.Colour);
    if (t.Depth) glDeleteRenderbuffers(1, &t.Depth);
    t = {};
}

/// What GL state a call from the logic (outside the frame's drawing) changes, put back after.
class SavedGlState {
public:
    SavedGlState() {
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &m_Draw);
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &m_Read);
        glGetIntegerv(GL_VIEWPORT, m_Viewport);
        glGetIntegerv(GL_CURRENT_PROGRAM, &m_Program);
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &m_Vao);
        // This is the 2D binding of the texture unit that is active now, and the destructor
        // restores it on whichever unit is active then. Code in between has to leave the active
        // unit as it found it.
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &m_Texture);
        m_Blend = glIsEnabled(GL_BLEND);
        m_Depth = glIsEnabled(GL_DEPTH_TEST);
        m_Scissor = glIsEnabled(GL_SCISSOR_TEST);
    }
    // Only the state read in the constructor comes back. The clear colour, depth mask and pixel
    // store alignment stay as the call left them, so code that depends on those sets them itself.
    ~SavedGlState() {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(m_Draw));
        glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(m_Read));
        glViewport(m_Viewport[0], m_Viewport[1], m_Viewport[2], m_Viewport[3]);
        glUseProgram(static_cast<GLuint>(m_Program));
        glBindVertexArray(static_cast<GLuint>(m_Vao));
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(m_Texture));
        Set(GL_BLEND, m_Blend);
        Set(GL_DEPTH_TEST, m_Depth);
        Set(GL_SCISSOR_TEST, m_Scissor);
    }
    // A copy would restore the same state a second time, at a moment nobody chose.
    SavedGlState(const SavedGlState&) = delete;
    SavedGlState& operator=(const SavedGlState&) = delete;

private:
    static void Set(GLenum cap, GLboolean on) {
        if (on) glEnable(cap);
        else glDisable(cap);
    }
    GLint m_Draw = 0, m_Read = 0, m_Viewport[4] = {}, m_Program = 0, m_Vao = 0, m_Texture = 0;
    GLboolean m_Blend = GL_FALSE, m_Depth = GL_FALSE, m_Scissor = GL_FALSE;
};

/// Rows of RGBA bytes (bottom first, as GL and Texture2D both keep them) into `into`'s format.
void StoreRgba(const std::vector<std::uint8_t>& rgba, Texture2D& into) {
    std::vector<std::uint8_t>& out = into.WritableData();
    const std::size_t n = static_cast<std::size_t>(into.Width()) * static_cast<std::size_t>(into.Height());
    switch (into.Format()) {
        case TextureFormat::RGBA32: std::memcpy(out.data(), rgba.data(), n * 4); break;
        case TextureFormat::RGB24:
            // The fourth byte of each pixel is dropped: pixel 2 is read from byte 8 and written to
            // byte 6.
            for (std::size_t i = 0; i < n; ++i) std::memcpy(&out[i * 3], &rgba[i * 4], 3);
            break;
        case TextureFormat::Alpha8:
            // Alpha8 keeps only the alpha byte, so red, green and blue drawn into such a target do
            // not reach the CPU.
            for (std::size_t i = 0; i < n; ++i) out[i] = rgba[i * 4 + 3];
            break;
    }
}

}  // namespace

struct GlGraphics::Impl {
    struct Entry {
        // Kept so that Prune can ask whether the pixels object still exists. The map key alone
        // cannot be resolved.
        ObjectHandle Owner;
        GpuTarget Target;
    };

    GLuint Brush = 0;
    GLint UModel = -1, UScaleOffset = -1, UValue = -1;
    GLuint Vao = 0, Vbo = 0, Ebo = 0;
    std::unordered_map<std::uint64_t, Entry> Targets;  // by the target pixels' handle
    GLuint ShownFbo = 0, ShownColour = 0;
    int ShownWidth = 0, ShownHeight = 0;
    bool Shown = false;
    // Compared by address in TargetTexture and not owned. It is set only while DrawScene runs its
    // callback.
    const Texture2D* Drawing = nullptr;  // the pixels of the target a scene draws into now

    // The index fills the high half and the generation the low one: index 3 with generation 2
    // gives 0x300000002. An object that takes over an old index under a new generation therefore
    // does not find the old GPU copy.
    static std::uint64_t Key(const Object& o) { return (std::uint64_t{o.Handle().Index} << 32) | o.Handle().Generation; }

    /// Frees the copies of targets that are gone.
    void Prune() {
        // erase returns the next iterator, so the loop advances by itself only over entries that
        // stay.
        for (auto it = Targets.begin(); it != Targets.end();) {
            if (Object::ResolveAny(it->second.Owner)) {
                ++it;
                continue;
            }
            ReleaseTarget(it->second.Target);
            it = Targets.erase(it);
        }
    }

    GpuTarget* Find(const Texture2D& px) {
        auto it = Targets.find(Key(px));
        return it == Targets.end() ? nullptr : &it->second.Target;
    }

    /// The GPU copy of `target`, made (or brought up to the CPU pixels) and bound for drawing.
    GpuTarget& Prepare(RenderTexture& target) {
        Prune();
        Texture2D& px = target.Pixels();
        auto [it, added] = Targets.try_emplace(Key(px));
        it->second.Owner = px.Handle();
        GpuTarget& t = it->second.Target;
        if (added) {
            glGenFramebuffers(1, &t.Fbo);
            glGenTextures(1, &t.Colour);
        }
        if (added || px.Version() != t.SyncedVersion || t.Width != px.Width() || t.Height != px.Height()) {
            // The CPU pixels are the newer: a target made before this device, or written and applied.
            std::vector<std::uint8_t> rgba;
            // RGBA32 data already has the layout GL expects. The other formats go through
            // GetPixels, where each channel is clamped and rounded: 0.5 becomes 127.5 + 0.5 = 128.
            if (px.Format() == TextureFormat::RGBA32) {
                rgba = px.RawData();
            } else {
                rgba.reserve(static_cast<std::size_t>(px.Width()) * static_cast<std::size_t>(px.Height()) * 4);
                for (const Color& c : px.GetPixels())
                    for (float f : {c.r, c.g, c.b, c.a}) rgba.push_back(static_cast<std::uint8_t>(std::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f));
            }
            glBindTexture(GL_TEXTURE_2D, t.Colour);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, px.Width(), px.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
            // The default minifying filter needs mipmaps, and none are made here. Without a plain
            // filter the texture would be incomplete and could not be sampled.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            glBindFramebuffer(GL_FRAMEBUFFER, t.Fbo);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.Colour, 0);
            t.Width = px.Width();
            t.Height = px.Height();
            t.SyncedVersion = px.Version();
            t.GpuNewer = false;
        }
        // Bound again because the upload above is skipped for a current copy. The viewport and
        // switches are set on each call, since the frame's drawing may have left a scissor,
        // blending or the depth test on.
        glBindFramebuffer(GL_FRAMEBUFFER, t.Fbo);
        glViewport(0, 0, t.Width, t.Height);
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_BLEND);
        glDisable(GL_DEPTH_TEST);
        return t;
    }

    /// A depth buffer of the target's size on its (bound) framebuffer.
    static void AttachDepth(GpuTarget& t) {
        if (!t.Depth) glGenRenderbuffers(1, &t.Depth);
        if (t.DepthWidth == t.Width && t.DepthHeight == t.Height) return;
        glBindRenderbuffer(GL_RENDERBUFFER, t.Depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, t.Width, t.Height);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.Depth);
        t.DepthWidth = t.Width;
        t.DepthHeight = t.Height;
    }

    // Replaces the contents of one shared vertex and index buffer, which is why a draw has to
    // follow before the next call. The vertex array is bound first because it records the element
    // buffer binding and the attribute layout.
    void Stream(const std::vector<Vec3>& vertices, const std::vector<std::uint32_t>& indices) {
        if (!Vao) {
            glGenVertexArrays(1, &Vao);
            glGenBuffers(1, &Vbo);
            glGenBuffers(1, &Ebo);
        }
        glBindVertexArray(Vao);
        glBindBuffer(GL_ARRAY_BUFFER, Vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vec3)), vertices.data(), GL_STREAM_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, Ebo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                     GL_STREAM_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vec3), nullptr);
    }
};

GlGraphics::GlGraphics() : m_Impl(std::make_unique<Impl>()) {}

// A zero Brush means Init did not succeed, and then no GL call is made. Otherwise the window's
// context must still be current here, or the deletes would not reach these objects.
GlGraphics::~GlGraphics() {
    Impl& d = *m_Impl;
    if (!d.Brush) return;
    for (auto& [key, e] : d.Targets) ReleaseTarget(e.Target);
    if (d.Vao) {
        glDeleteVertexArrays(1, &d.Vao);
        glDeleteBuffers(1, &d.Vbo);
        glDeleteBuffers(1, &d.Ebo);
    }
    if (d.ShownFbo) glDeleteFramebuffers(1, &d.ShownFbo);
    if (d.ShownColour) glDeleteTextures(1, &d.ShownColour);
    glDeleteProgram(d.Brush);
}

bool GlGraphics::Init(std::string& error) {
    Impl& d = *m_Impl;
    d.Brush = GlProgram::Build(MaskBrushShader, BrushVertex, BrushFragment, error);
    if (!d.Brush) return false;
    d.UModel = glGetUniformLocation(d.Brush, "uModel");
    d.UScaleOffset = glGetUniformLocation(d.Brush, "uScaleOffset");
    d.UValue = glGetUniformLocation(d.Brush, "uValue");
    return true;
}

// Prepare switches the scissor off, so the clear covers the whole target. The CPU pixels stay as
// they were until Resolve.
void GlGraphics::Clear(RenderTexture& target, Color color) {
    SavedGlState saved;
    GpuTarget& t = m_Impl->Prepare(target);
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT);
    t.GpuNewer = true;
}

// The pass number carries two choices: even passes fill and odd ones trace the outline, while
// passes 0 and 1 write 0 and passes 2 and 3 write 1. Pass 3 therefore draws an outline of ones.
// The arguments are checked before any GL state is touched.
void GlGraphics::DrawMesh(RenderTexture& target, const Mesh& mesh, const Mat4& matrix, const Material& material, int pass) {
    if (material.Shader() != MaskBrushShader)
        throw ArgumentError("GlGraphics::DrawMesh: unknown shader '" + material.Shader() + "'");
    if (pass < 0 || pass > 3)
        throw ArgumentOutOfRangeError("GlGraphics::DrawMesh: " + std::string(MaskBrushShader) + " has passes 0..3, not " +
                                      std::to_string(pass));
    // Holds the lower left corner in x and y and the size in z and w. With (10, 20, 4, 8) the
    // world point (12, 24) comes out at (0, 0), the middle of the target. The default maps the
    // unit square onto the whole target.
    const Vec4 so = material.GetVector("_ScaleOffset", {0, 0, 1, 1});
    // The vertex shader divides by z and w, so a zero size is turned away here.
    if (so.z == 0 || so.w == 0 || mesh.Triangles().empty()) return;
    Impl& d = *m_Impl;
    SavedGlState saved;
    GpuTarget& t = d.Prepare(target);
    const auto& tri = mesh.Triangles();
    std::vector<std::uint32_t> indices;
    if (pass % 2 == 0) {
        indices.assign(tri.begin(), tri.end());
    } else {
        // The outline: edges that belong to one triangle only, as the software device traces.
        std::map<std::pair<int, int>, int> uses;
        for (std::size_t i = 0; i + 2 < tri.size(); i += 3)
            for (int k = 0; k < 3; ++k) {
                const int a = tri[i + k], b = tri[i + (k + 1) % 3];
                // Sorting the two ends makes an edge count the same in both directions. For
                // triangles (0,1,2) and (0,2,3) edge 0-2 is counted twice and left out, and the
                // four outer edges give eight indices. A closed mesh leaves no indices and draws
                // nothing.
                ++uses[{std::min(a, b), std::max(a, b)}];
            }
        for (const auto& [edge, count] : uses)
            if (count == 1) {
                indices.push_back(static_cast<std::uint32_t>(edge.first));
                indices.push_back(static_cast<std::uint32_t>(edge.second));
            }
    }
    d.Stream(mesh.Vertices(), indices);
    glUseProgram(d.Brush);
    // Transposing is off, so Data() has to be in column-major order.
    glUniformMatrix4fv(d.UModel, 1, GL_FALSE, matrix.Data());
    glUniform4f(d.UScaleOffset, so.x, so.y, so.z, so.w);
    const float v = pass < 2 ? 0.0f : 1.0f;
    glUniform4f(d.UValue, v, v, v, v);
    glDrawElements(pass % 2 == 0 ? GL_TRIANGLES : GL_LINES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr);
    t.GpuNewer = true;
}

// Resolves, draws and resolves again. The first Resolve lets the scene sample the target's earlier
// picture from the CPU pixels, since TargetTexture returns 0 for the target being drawn. The inner
// block ends before the second Resolve, so the caller's GL state is already back by then.
void GlGraphics::DrawScene(RenderTexture& target, Color background, const std::function<void(int, int)>& draw) {
    Impl& d = *m_Impl;
    // The CPU pixels hold what the target showed before: the scene may show the target itself.
    Resolve(target);
    {
        SavedGlState saved;
        GpuTarget& t = d.Prepare(target);
        Impl::AttachDepth(t);
        glClearColor(background.r, background.g, background.b, background.a);
        // glClear leaves depth alone while the depth mask is off, and earlier drawing may have
        // switched it off.
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        d.Drawing = &target.Pixels();
        // Clears Drawing on the way out even when the callback throws. A pointer left behind would
        // make TargetTexture keep refusing this target.
        struct Done {
            const Texture2D*& Drawing;
            ~Done() { Drawing = nullptr; }
        } done{d.Drawing};
        draw(t.Width, t.Height);
        // Set after the callback returns, so a callback that throws does not mark the target as
        // newly drawn.
        t.GpuNewer = true;
    }
    Resolve(target);
}

// Returns at once for a target without a GPU copy or without new drawing, which makes repeated
// calls cheap. Prepare runs before the read, so CPU pixels applied in the meantime go up first and
// are what comes back.
void GlGraphics::Resolve(RenderTexture& target) {
    Impl& d = *m_Impl;
    Texture2D& px = target.Pixels();
    const GpuTarget* known = d.Find(px);
    if (!known || !known->GpuNewer) return;
    SavedGlState saved;
    GpuTarget& t = d.Prepare(target);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(t.Width) * static_cast<std::size_t>(t.Height) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, t.Fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, t.Width, t.Height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    StoreRgba(rgba, px);
    px.Apply();
    // The pixels now hold the GPU's content: that version needs no upload.
    t.SyncedVersion = px.Version();
    t.GpuNewer = false;
}

void GlGraphics::KeepShownFrame(Rect viewport) {
    Impl& d = *m_Impl;
    SavedGlState saved;
    const int w = Screen::Width(), h = Screen::Height();
    if (!d.ShownFbo) {
        glGenFramebuffers(1, &d.ShownFbo);
        glGenTextures(1, &d.ShownColour);
    }
    // Storage is renewed only when the logical screen size changes. The null pointer leaves it
    // undefined until the blit below covers it.
    if (d.ShownWidth != w || d.ShownHeight != h) {
        glBindTexture(GL_TEXTURE_2D, d.ShownColour);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, d.ShownFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, d.ShownColour, 0);
        d.ShownWidth = w;
        d.ShownHeight = h;
    }
    // A blit obeys the scissor, so a leftover clip rectangle would cut the kept frame.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, d.ShownFbo);
    const auto x0 = static_cast<GLint>(viewport.x), y0 = static_cast<GLint>(viewport.y);
    // Stretches the viewport part of the default framebuffer over the whole copy: a 600 by 1100
    // viewport becomes 720 by 1320 on such a screen, a factor of 1.2. The bars around the viewport
    // are left out.
    glBlitFramebuffer(x0, y0, x0 + static_cast<GLint>(viewport.width), y0 + static_cast<GLint>(viewport.height), 0, 0, w, h,
                      GL_COLOR_BUFFER_BIT, GL_LINEAR);
    d.Shown = true;
}

void GlGraphics::ReadScreen(Texture2D& into) {
    Impl& d = *m_Impl;
    if (!d.Shown) {
        // Nothing shown yet: the screen is black, as before the first frame.
        into.Fill(Color::Black());
        return;
    }
    SavedGlState saved;
    // The copy is cropped and not scaled. An 800 by 600 texture and a 720 by 1320 screen share 720
    // by 600 pixels, and the 80 columns on the right stay black.
    const int w = std::min(into.Width(), d.ShownWidth), h = std::min(into.Height(), d.ShownHeight);
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, d.ShownFbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    into.Fill(Color::Black());
    if (w == into.Width() && h == into.Height()) {
        // Alpha is forced to opaque, since the kept frame carries whatever alpha the drawing left.
        // The pixel loop below does the same with its constant 1.
        for (std::size_t i = 3; i < rows.size(); i += 4) rows[i] = 255;
        StoreRgba(rows, into);
        return;
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint8_t* p = &rows[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4];
            into.SetPixel(x, y, {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1});
        }
}

// A return of 0 tells the caller to upload the CPU pixels itself. The name stays owned by this
// device and ends when the target's entry is pruned, so it should be asked for again at each draw.
unsigned GlGraphics::TargetTexture(const Texture2D& pixels) {
    // A target seen in its own scene shows what it held before: its colour texture is being drawn.
    if (&pixels == m_Impl->Drawing) return 0;
    const GpuTarget* found = m_Impl->Find(pixels);
    if (!found) return 0;
    const GpuTarget& t = *found;
    // Applied CPU pixels are newer than the GPU copy until the next draw brings them up.
    if (!t.GpuNewer && pixels.Version() != t.SyncedVersion) return 0;
    return t.Colour;
}

}  // namespace Engine
