#pragma once

#include <string>

namespace Engine::GlProgram {

/// Compiles and links a vertex and a fragment shader, each given without its version line (the
/// GL built against puts its own first: GlslPrelude); 0 with every stage's log in `error`
/// (prefixed by `name`) on failure, leaving nothing behind. Needs a current GL context.
unsigned Build(const char* name, const char* vertexSource, const char* fragmentSource, std::string& error);

}  // namespace Engine::GlProgram
