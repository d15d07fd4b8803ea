#pragma once

#include "engine/core/Number.h"
#include "utility/extension/Absence.h"
#include "utility/extension/Utf16.h"

#include <string>
#include <string_view>
#include <type_traits>

namespace Orlo::Extension {

/// A value's own text form: texts as they are (UTF-8 converted), numbers invariant,
/// flags "True"/"False", an absent value empty, other types through their ToString().
template <typename T>
std::u16string ToText(const T& value) {
    if constexpr (std::is_convertible_v<const T&, std::u16string_view>) {
        return std::u16string(std::u16string_view(value));
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return Utf16::FromUtf8(std::string_view(value));
    } else if constexpr (std::is_same_v<T, bool>) {
        return value ? u"True" : u"False";
    } else if constexpr (std::is_same_v<T, char16_t>) {
        return std::u16string(1, value);
    } else if constexpr (std::is_same_v<T, char>) {
        return Utf16::FromUtf8(std::string(1, value));
    } else if constexpr (std::is_arithmetic_v<T>) {
        return Utf16::FromUtf8(Engine::Number::ToString(value));
    } else if constexpr (IsNullableV<T> && requires { *value; }) {
        return IsAbsent(value) ? std::u16string() : ToText(*value);
    } else {
        return ToText(value.ToString());
    }
}

}  // namespace Orlo::Extension
