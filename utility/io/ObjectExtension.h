#pragma once

#include "engine/core/TypeRegistry.h"

#include <any>
#include <string_view>

namespace Engine {
class Object;
}

namespace Orlo::Extension {

/// Fields of registered objects by name.
struct ObjectExtension {
    /// The field's value boxed, or an empty box for an unregistered type or a missing field.
    static std::any GetField(const Engine::Object& obj, std::string_view name);
    /// False (nothing written) for a missing field; Engine::InvalidCastError for a box of another type.
    static bool SetField(Engine::Object& obj, std::string_view name, const std::any& value);
    /// Walks the object's type up its bases: true when one is `type`.
    static bool IsInherits(const Engine::Object& obj, const Engine::TypeInfo& type);
};

}  // namespace Orlo::Extension
