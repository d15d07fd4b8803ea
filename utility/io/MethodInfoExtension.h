#pragma once

#include "engine/core/TypeRegistry.h"
#include "utility/io/MethodSignature.h"

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Object;
}

namespace Orlo::Extension {

/// Helpers over the registry's methods. A method's declaration is read from its
/// MethodSignature mark; one without it counts as a public instance method of unknown
/// types.
struct MethodInfoExtension {
    /// The method's MethodSignature mark, or null.
    static const MethodSignature* SignatureOf(const Engine::MemberInfo& method);
    /// A static method is called with no instance and the arguments `target` (boxed as
    /// Engine::Object*) followed by `param`, so a helper can be run on `target`; an instance
    /// method is called on `target` with `param` (Engine::ArgumentNullError without one).
    static std::any Run(const Engine::MemberInfo& method, Engine::Object* target, const std::vector<std::any>& param = {});
    /// Marked static and as an extension, with at least the parameter it works on.
    static bool IsExtensionMethod(const Engine::MemberInfo& method);
    /// "public static int Count(std::string s,int n)": access, "static ", "abstract " or
    /// "virtual ", return type, name, and each parameter's type and name joined by ","; the
    /// empty text for no method, and "public ? Name(?)" for one without a signature mark.
    static std::string GetSignature(const Engine::MemberInfo* method);

    /// A static method for the registry: `fn` gets the arguments only (no instance).
    static Engine::MemberInfo StaticMethod(std::string name, std::function<std::any(const std::vector<std::any>&)> fn,
                                           MethodSignature signature);
};

}  // namespace Orlo::Extension
