#pragma once

#include "engine/core/TypeRegistry.h"

#include <string>
#include <vector>

namespace Orlo::Extension {

/// How a registered method was declared. The registry calls methods through boxes, so what
/// C++ declared (access, static, virtual, the types and names of the parameters) is told
/// with this mark on the method; `MethodInfoExtension` reads it.
struct MethodSignature : Engine::Mark {
    enum class AccessKind { Public, Protected, Private };
    struct Parameter {
        std::string Type;
        std::string Name;
    };

    AccessKind Access = AccessKind::Public;
    bool Static = false;
    bool Abstract = false;
    bool Virtual = false;
    /// A static helper whose first parameter is the object it works on (the libraries'
    /// `...Extension` structs).
    bool Extension = false;
    std::string ReturnType = "void";
    std::vector<Parameter> Parameters;
};

}  // namespace Orlo::Extension
