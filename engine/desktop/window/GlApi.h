#pragma once

// The GL the renderer is built against, chosen at build time: OpenGL 3.3 core through
// libepoxy in the desktop window, WebGL 2 (OpenGL ES 3.0) in the browser. The renderer's
// shaders are written in the subset both shading languages share; only this prelude differs.
#if TUMBLEPOT_WEB
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace Engine {

#if TUMBLEPOT_WEB
inline constexpr const char* GlslPrelude = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
#else
inline constexpr const char* GlslPrelude = "#version 330 core\n";
#endif

}  // namespace Engine
