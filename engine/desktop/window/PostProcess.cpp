/*
 * Applies a camera's image effects as a chain of full-screen passes. Begin redirects the camera's
 * drawing into an off-screen buffer that starts with the image already on the target, and End runs
 * one pass per effect material, the last one writing back to the framebuffer that was bound at
 * Begin. Init has to succeed first, and End belongs only after a Begin that returned true, with
 * the same rectangle. Between the two calls the shared Impl holds the program and framebuffer to
 * return to.
 */
#include "engine/desktop/window/PostProcess.h"

#include "engine/core/Log.h"
#include "engine/desktop/window/GlProgram.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Material.h"

#include "engine/desktop/window/GlApi.h"

#include <set>
#include <vector>

namespace Engine {

namespace {

// One triangle over the whole target, from the vertex index alone.
const char* FullScreenVertex = R"(out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
    vUv = p * 0.5 + 0.5;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

// Passes colour through and sets alpha to 1. It serves both unknown effect shaders and a chain
// without any material.
const char* CopyFragment = R"(in vec2 vUv;
uniform sampler2D uSource;
out vec4 fragColor;
void main() { fragColor = vec4(texture(uSource, vUv).rgb, 1.0); }
)";

// The world point of each pixel from the depth the camera kept; what lies within the range of
// the target point glows, brightest at the point, with a bright rim at the range.
const char* WorldPosFragment = R"(in vec2 vUv;
uniform sampler2D uSource;
uniform sampler2D uDepth;
uniform mat4 uInvViewProj;
uniform vec4 uTargetPos;
uniform float uRange;
out vec4 fragColor;
void main() {
    vec3 c = texture(uSource, vUv).rgb;
    float depth = texture(uDepth, vUv).r;
    if (depth < 1.0 && uRange > 0.0) {
        vec4 w = uInvViewProj * vec4(vUv * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
        float d = distance(w.xyz / w.w, uTargetPos.xyz);
        if (d < uRange) {
            c = mix(c, vec3(1.0, 0.55, 0.1), 0.65 * (1.0 - d / uRange));
            if (d > uRange * 0.9) c = vec3(1.0, 0.9, 0.3);
        }
    }
    fragColor = vec4(c, 1.0);
}
)";

// A linked program with its uniform locations. A uniform the shader lacks keeps location -1, as
// all but uSource do for the copy shader.
struct EffectProgram {
    GLuint Id = 0;
    GLint Source = -1, Depth = -1, InvViewProj = -1, TargetPos = -1, Range = -1;

    bool Build(const char* name, const char* fragment, std::string& error) {
        Id = GlProgram::Build(name, FullScreenVertex, fragment, error);
        if (!Id) return false;
        Source = glGetUniformLocation(Id, "uSource");
        Depth = glGetUniformLocation(Id, "uDepth");
        InvViewProj = glGetUniformLocation(Id, "uInvViewProj");
        TargetPos = glGetUniformLocation(Id, "uTargetPos");
        Range = glGetUniformLocation(Id, "uRange");
        return true;
    }
};

/// An off-screen colour target, with a depth texture for the camera's own one.
struct EffectBuffer {
    GLuint Fbo = 0, Colour = 0, Depth = 0;
    int Width = 0, Height = 0;

    // Creates the GL objects on first use and reallocates storage only when the size changes.
    // Whether there is a depth texture is settled by the first call; later values of `depth` have
    // no effect.
    void Ensure(int w, int h, bool depth) {
        if (!Fbo) {
            glGenFramebuffers(1, &Fbo);
            glGenTextures(1, &Colour);
            if (depth) glGenTextures(1, &Depth);
        }
        // An unchanged size leaves the contents alone, so End can call this on Scene in mid-chain
        // without losing the camera's depth.
        if (Width == w && Height == h) return;
        Width = w;
        Height = h;
        glBindTexture(GL_TEXTURE_2D, Colour);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // No mipmaps are uploaded, and the default minifying filter would need them for the
        // texture to be complete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindFramebuffer(GL_FRAMEBUFFER, Fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, Colour, 0);
        if (Depth) {
            glBindTexture(GL_TEXTURE_2D, Depth);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, w, h, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, Depth, 0);
        }
    }
    // Needs the GL context that made the objects. Zeroing the struct afterwards lets a later
    // Ensure start afresh.
    void Release() {
        if (Fbo) glDeleteFramebuffers(1, &Fbo);
        if (Colour) glDeleteTextures(1, &Colour);
        if (Depth) glDeleteTextures(1, &Depth);
        *this = {};
    }
};

}  // namespace

struct PostProcess::Impl {
    EffectProgram Copy, WorldPos;
    // The passes read no vertex attributes, but a core profile still needs a vertex array bound to
    // draw.
    GLuint Vao = 0;
    EffectBuffer Scene, Between;  // the camera's frame, and the image between two effects
    std::set<std::string> Warned;
    GLint SavedProgram = 0;
    GLint Output = 0;  // the framebuffer the camera draws to: the screen's, or a render target's
};

PostProcess::PostProcess() : m_Impl(std::make_unique<Impl>()) {}

PostProcess::~PostProcess() {
    Impl& d = *m_Impl;
    if (!d.Vao) return;
    d.Scene.Release();
    d.Between.Release();
    glDeleteVertexArrays(1, &d.Vao);
    glDeleteProgram(d.Copy.Id);
    glDeleteProgram(d.WorldPos.Id);
}

bool PostProcess::Init(std::string& error) {
    Impl& d = *m_Impl;
    if (!d.Copy.Build("image copy", CopyFragment, error) || !d.WorldPos.Build("Hidden/WorldPosHighlight", WorldPosFragment, error))
        return false;
    // Made last, so a non-zero Vao means Init completed; Begin refuses to redirect without it.
    glGenVertexArrays(1, &d.Vao);
    return true;
}

// Returns false with no GL state changed when there are no effects, the rectangle is empty or Init
// did not complete; drawing then goes straight to the bound framebuffer.
bool PostProcess::Begin(const Camera& camera, int x, int y, int w, int h) {
    Impl& d = *m_Impl;
    if (camera.ImageEffects().empty() || w <= 0 || h <= 0 || !d.Vao) return false;
    glGetIntegerv(GL_CURRENT_PROGRAM, &d.SavedProgram);
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &d.Output);
    d.Scene.Ensure(w, h, true);
    // The scissor would clip both the blit and the depth clear below, and its rectangle is in the
    // output's coordinates, not the buffer's.
    glDisable(GL_SCISSOR_TEST);
    // What lies under this camera (the clear, earlier cameras) is its starting image.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(d.Output));
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, d.Scene.Fbo);
    glBlitFramebuffer(x, y, x + w, y + h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, d.Scene.Fbo);
    glViewport(0, 0, w, h);
    // Only depth is cleared, as the colour just copied must stay. With GL's default clear value,
    // untouched pixels hold 1.0, which the highlight shader takes as no surface.
    glClear(GL_DEPTH_BUFFER_BIT);
    return true;
}

// `viewProj` has to be the matrix the camera's frame was drawn with, as its inverse turns the kept
// depth back into world points.
void PostProcess::End(const Camera& camera, const Mat4& viewProj, int x, int y, int w, int h) {
    Impl& d = *m_Impl;
    std::vector<const Material*> passes;
    // An effect that returns no material adds no pass.
    for (ImageEffect* effect : camera.ImageEffects())
        if (const Material* m = effect->OnRenderImage(camera)) passes.push_back(m);
    const Mat4 inverse = viewProj.Inverse();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    // No pass may alter the depth in Scene, since a later highlight pass may still read it.
    glDepthMask(GL_FALSE);
    glBindVertexArray(d.Vao);
    GLuint source = d.Scene.Colour;
    // At least one pass runs, because the camera's frame is still off-screen and has to reach the
    // output even when no effect gave a material.
    const std::size_t count = passes.empty() ? 1 : passes.size();
    for (std::size_t i = 0; i < count; ++i) {
        const bool last = i + 1 == count;
        if (last) {
            glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(d.Output));
            glViewport(x, y, w, h);
            glEnable(GL_SCISSOR_TEST);
            glScissor(x, y, w, h);
        } else {
            // Writes to whichever buffer is not being read, as sampling a texture while drawing
            // into it is undefined. Three passes go Scene to Between, Between to Scene, then Scene
            // to the output.
            EffectBuffer& into = source == d.Scene.Colour ? d.Between : d.Scene;
            into.Ensure(w, h, false);
            glBindFramebuffer(GL_FRAMEBUFFER, into.Fbo);
            glViewport(0, 0, w, h);
        }
        const Material* m = passes.empty() ? nullptr : passes[i];
        EffectProgram* p = &d.Copy;
        // An unknown shader falls back to the copy, so the chain goes on. The insert succeeds only
        // the first time a name is seen, which limits the warning to one per shader instead of one
        // per frame.
        if (m && m->Shader() == "Hidden/WorldPosHighlight") {
            p = &d.WorldPos;
        } else if (m && d.Warned.insert(m->Shader()).second) {
            Log::Warningf("image effect shader '{}' is not known to the window; its pass copies the image", m->Shader());
        }
        glUseProgram(p->Id);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, source);
        glUniform1i(p->Source, 0);
        if (p == &d.WorldPos) {
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_2D, d.Scene.Depth);
            glUniform1i(p->Depth, 1);
            glUniformMatrix4fv(p->InvViewProj, 1, GL_FALSE, inverse.Data());
            const Vec4 target = m->GetVector("_TargetPos");
            glUniform4f(p->TargetPos, target.x, target.y, target.z, target.w);
            // With a range of 10, a point 5 away is mixed 0.65 * (1 - 0.5) = 0.325 towards orange,
            // and one 9.5 away gets the rim colour. A range of 0 or less highlights nothing.
            glUniform1f(p->Range, m->GetFloat("_Range"));
            glActiveTexture(GL_TEXTURE0);
        }
        // Vertex indices 0, 1 and 2 give the corners (-1, -1), (3, -1) and (-1, 3), which cover
        // the whole viewport.
        glDrawArrays(GL_TRIANGLES, 0, 3);
        if (!last) source = source == d.Scene.Colour ? d.Between.Colour : d.Scene.Colour;
    }
    // These are set to fixed values, not to what held before Begin; only the program is restored
    // from a saved one. The output framebuffer, its viewport and the scissor stay as the last pass
    // set them.
    glDepthMask(GL_TRUE);
    glEnable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glUseProgram(static_cast<GLuint>(d.SavedProgram));
}

}  // namespace Engine
