/*
 * Turns a pair of shader sources into a linked GL program, or into one readable error line. Build
 * compiles both stages through CompileStage, links them only when both succeeded, and collects
 * what ProgramLog reads from GL along the way. The shader objects are temporary, and only the
 * program outlives the call.
 */
#include "engine/desktop/window/GlProgram.h"

#include "engine/desktop/window/GlApi.h"

#include <algorithm>
#include <cstring>

namespace Engine::GlProgram {

namespace {

std::string ProgramLog(GLuint object, bool program) {
    GLint length = 0;
    if (program) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // GL counts the closing zero in the length and reports 0 when there is no log. At least one
    // byte keeps the buffer valid, and the resize below cuts at the first zero.
    std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
    if (program) glGetProgramInfoLog(object, length, nullptr, log.data());
    else glGetShaderInfoLog(object, length, nullptr, log.data());
    log.resize(std::strlen(log.c_str()));
    while (!log.empty() && (log.back() == '\n' || log.back() == ' ')) log.pop_back();
    return log;
}

GLuint CompileStage(GLenum kind, const char* stage, const char* source, std::string& errors) {
    GLuint s = glCreateShader(kind);
    // The version line and precision of the GL built against, then the shared source.
    const char* parts[] = {GlslPrelude, source};
    glShaderSource(s, 2, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (ok) return s;
    // Appends, so a failure in both stages gives both messages joined by "; ". The log has to be
    // read before the shader is deleted.
    errors += (errors.empty() ? "" : "; ") + std::string(stage) + " shader does not compile: " + ProgramLog(s, false);
    glDeleteShader(s);
    return 0;
}

}  // namespace

unsigned Build(const char* name, const char* vertexSource, const char* fragmentSource, std::string& error) {
    std::string errors;
    GLuint vs = CompileStage(GL_VERTEX_SHADER, "vertex", vertexSource, errors);
    // Compiled even when the vertex stage failed, so that one run reports the faults of both.
    GLuint fs = CompileStage(GL_FRAGMENT_SHADER, "fragment", fragmentSource, errors);
    GLuint program = 0;
    if (vs && fs) {
        program = glCreateProgram();
        glAttachShader(program, vs);
        glAttachShader(program, fs);
        glLinkProgram(program);
        // A shader still attached to a program is only marked for deletion. Detaching lets the
        // deletes below free it at once.
        glDetachShader(program, vs);
        glDetachShader(program, fs);
        GLint ok = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (!ok) {
            errors = "shader program does not link: " + ProgramLog(program, true);
            glDeleteProgram(program);
            program = 0;
        }
    }
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    if (!program) error = std::string(name) + ": " + errors;
    return program;
}

}  // namespace Engine::GlProgram
