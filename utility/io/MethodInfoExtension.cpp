/*
 * Calls registered methods and describes them as text, relying on the MethodSignature mark that
 * SignatureOf finds among a method's marks. The mark decides how Run passes the target: as the
 * first argument for a static method, as the instance otherwise. StaticMethod builds the matching
 * kind of entry, so what it returns can be given straight to Run, IsExtensionMethod or
 * GetSignature.
 */
#include "utility/io/MethodInfoExtension.h"

#include "engine/core/Error.h"
#include "engine/core/Object.h"

namespace Orlo::Extension {

const MethodSignature* MethodInfoExtension::SignatureOf(const Engine::MemberInfo& method) {
    // The first matching mark wins; later ones are not looked at.
    for (const auto& m : method.Marks)
        if (auto* s = dynamic_cast<const MethodSignature*>(m.get())) return s;
    return nullptr;
}

std::any MethodInfoExtension::Run(const Engine::MemberInfo& method, Engine::Object* target,
                                  const std::vector<std::any>& param) {
    if (!method.Invoke) throw Engine::ArgumentError("MethodInfoExtension::Run: the method '" + method.Name + "' cannot be called");
    const MethodSignature* s = SignatureOf(method);
    // Without a signature mark the method is treated as an instance method, so a target is then
    // required.
    if (s && s->Static) {
        std::vector<std::any> args;
        args.reserve(param.size() + 1);
        // The box holds exactly an Engine::Object*, so the callee must unbox that type, not a
        // derived pointer. A null target is passed on as a null pointer.
        args.emplace_back(target);
        args.insert(args.end(), param.begin(), param.end());
        return method.Invoke(nullptr, args);
    }
    if (!target) throw Engine::ArgumentNullError("MethodInfoExtension::Run: target (the method '" + method.Name + "' needs an instance)");
    // The method code expects the most-derived object, which a second base would move.
    return method.Invoke(dynamic_cast<void*>(target), param);
}

bool MethodInfoExtension::IsExtensionMethod(const Engine::MemberInfo& method) {
    const MethodSignature* s = SignatureOf(method);
    return s && s->Static && s->Extension && !s->Parameters.empty();
}

std::string MethodInfoExtension::GetSignature(const Engine::MemberInfo* method) {
    if (!method) return {};
    const MethodSignature* s = SignatureOf(*method);
    if (!s) return "public ? " + method->Name + "(?)";
    std::string out;
    switch (s->Access) {
    case MethodSignature::AccessKind::Public: out = "public "; break;
    case MethodSignature::AccessKind::Protected: out = "protected "; break;
    case MethodSignature::AccessKind::Private: out = "private "; break;
    }
    if (s->Static) out += "static ";
    // Abstract takes precedence, so a method marked both abstract and virtual prints only
    // "abstract ".
    if (s->Abstract) out += "abstract ";
    else if (s->Virtual) out += "virtual ";
    out += s->ReturnType + " " + method->Name + "(";
    for (std::size_t i = 0; i < s->Parameters.size(); ++i) {
        if (i) out += ",";
        out += s->Parameters[i].Type + " " + s->Parameters[i].Name;
    }
    return out + ")";
}

Engine::MemberInfo MethodInfoExtension::StaticMethod(std::string name,
                                                     std::function<std::any(const std::vector<std::any>&)> fn,
                                                     MethodSignature signature) {
    // Set whatever the caller filled in, because Run would otherwise demand an instance and leave
    // the target out of the arguments.
    signature.Static = true;
    Engine::MemberInfo m;
    m.Name = std::move(name);
    m.Marks.push_back(std::make_shared<const MethodSignature>(std::move(signature)));
    // The instance pointer is dropped. Run with target t and param {2} therefore reaches fn as {t,
    // 2}.
    m.Invoke = [fn = std::move(fn)](void*, const std::vector<std::any>& args) { return fn(args); };
    return m;
}

}  // namespace Orlo::Extension
