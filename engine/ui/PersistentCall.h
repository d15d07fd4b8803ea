#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/Ref.h"

#include <string>

namespace Engine {

/// A listener written in a template: a method (registered with TypeBuilder::Method, taking
/// no arguments) of a component, called when the widget fires.
struct PersistentCall {
    Ref<Component> Target;
    std::string Method;

    /// Calls the method; a missing target is skipped, an unknown method is logged.
    void Invoke() const;
    bool operator==(const PersistentCall&) const = default;
};

/// {"target": {"ref": "<id>", "component": "<Type>"}, "method": "<Name>"}.
template <>
struct FieldTraits<PersistentCall> {
    static void Read(const nlohmann::json& j, PersistentCall& out, TemplateReader& r);
    static void Copy(const PersistentCall& s, PersistentCall& d, const CloneMap& map) {
        FieldTraits<Ref<Component>>::Copy(s.Target, d.Target, map);
        d.Method = s.Method;
    }
};

}  // namespace Engine
