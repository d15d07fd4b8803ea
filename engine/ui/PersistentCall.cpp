/*
 * Runs a listener that a template names by component and method, and reads that pair from JSON.
 * Invoke looks the method up by name in the type registry on each call, so a wrong name shows up
 * as a logged error when the widget fires.
 */
#include "engine/ui/PersistentCall.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

#include <exception>
#include <typeindex>

namespace Engine {

void PersistentCall::Invoke() const {
    Component* target = Target.Get();
    if (!target) return;
    const TypeInfo* type = TypeRegistry::Instance().Find(std::type_index(typeid(*target)));
    // Goes from the target's runtime type up through its bases, so the most derived method of that
    // name wins.
    for (const TypeInfo* t = type; t; t = t->Base)
        for (const MemberInfo& m : t->Methods)
            if (m.Name == Method) {
                try {
                    m.Invoke(target, {});
                } catch (const std::exception& e) {
                    Log::Error("listener " + t->Name + "." + Method + " failed: " + e.what());
                }
                return;
            }
    Log::Error("listener " + (type ? type->Name : std::string("<unregistered type>")) + "." + Method +
               " is not a registered method");
}

void FieldTraits<PersistentCall>::Read(const nlohmann::json& j, PersistentCall& out, TemplateReader& r) {
    // Checked before the accesses below, which need both keys to exist.
    if (!j.is_object() || !j.contains("target") || !j.contains("method") || !j["method"].is_string())
        r.Fail(R"(expected {"target": {"ref": ...}, "method": "<Name>"})");
    {
        TemplatePlace place(r, "target");
        FieldTraits<Ref<Component>>::Read(j["target"], out.Target, r);
    }
    out.Method = j["method"].get<std::string>();
}

}  // namespace Engine
