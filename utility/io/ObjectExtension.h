#pragma once

#include "engine/core/TypeRegistry.h"
#include "engine/core/Error.h"
#include "utility/io/ValueConverter.h"

#include <any>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <typeindex>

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

    /// The value converted to `type` (ValueConverter); on any error the error is logged and
    /// the result is an empty box (C++ has no default of a type known only at run time).
    static std::any CastType(const std::any& obj, std::type_index type);
    /// The same to T; on any error it is logged and the result is T's default.
    template <typename T>
    static T CastType(const std::any& obj) {
        std::any v = CastType(obj, typeid(T));
        const T* p = std::any_cast<T>(&v);
        return p ? *p : T{};
    }
    static int AsInt(const std::any& obj) { return CastType<int>(obj); }
    static std::int64_t AsLong(const std::any& obj) { return CastType<std::int64_t>(obj); }
    static short AsShort(const std::any& obj) { return CastType<short>(obj); }
    static float AsFloat(const std::any& obj) { return CastType<float>(obj); }
    static double AsDouble(const std::any& obj) { return CastType<double>(obj); }
    /// An empty box gives `defaultValue`, a T the T, otherwise the conversion the value's
    /// type has to T; no conversion, or one that fails, gives `defaultValue` (nothing logged).
    template <typename T>
    static T ConvertTo(const std::any& obj, T defaultValue = T{}) {
        if (!obj.has_value()) return defaultValue;
        if (const T* same = std::any_cast<T>(&obj)) return *same;
        if (!ValueConverter::CanConvert(obj.type(), typeid(T))) return defaultValue;
        try {
            std::any v = ValueConverter::Convert(obj, typeid(T));
            const T* p = std::any_cast<T>(&v);
            return p ? *p : defaultValue;
        } catch (const Engine::Error&) {
            return defaultValue;
        }
    }
    /// False for an empty box; else whether the value's type has a conversion to T.
    template <typename T>
    static bool CanConvertTo(const std::any& obj) {
        return obj.has_value() && ValueConverter::CanConvert(obj.type(), typeid(T));
    }

    /// Copies every registered property that can be read and written from `source` to `obj`,
    /// but those named in `ignore` (empty and repeated names count for nothing). Both must be
    /// of exactly the same registered type: Engine::ArgumentError "The source type must be
    /// the same as the target" otherwise.
    static void CopyPropertiesFrom(Engine::Object& obj, const Engine::Object& source,
                                   std::initializer_list<std::string_view> ignore = {});
    /// The same for the registered fields (a reference field copies the reference).
    static void CopyFieldsFrom(Engine::Object& obj, const Engine::Object& source,
                               std::initializer_list<std::string_view> ignore = {});
    /// Properties, then fields.
    static void CopyPropertiesAndFieldsFrom(Engine::Object& obj, const Engine::Object& source);
};

}  // namespace Orlo::Extension
