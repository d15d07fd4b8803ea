#pragma once

#include "engine/core/Error.h"
#include "engine/core/Number.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace Vesk {

/// The type names the debug panel shows and the text each type is read from: numbers in the
/// invariant form ('.' is the decimal point whatever the locale; Engine::Number), "true" or
/// "false" in any case for flags, a text as typed.
template <typename T>
struct DebugValue;

template <>
struct DebugValue<std::int32_t> {
    static constexpr std::string_view TypeName = "Int32";
    static std::int32_t FromText(std::string_view text) { return Engine::Number::Parse<std::int32_t>(text); }
};
template <>
struct DebugValue<std::int64_t> {
    static constexpr std::string_view TypeName = "Int64";
    static std::int64_t FromText(std::string_view text) { return Engine::Number::Parse<std::int64_t>(text); }
};
template <>
struct DebugValue<float> {
    static constexpr std::string_view TypeName = "Single";
    static float FromText(std::string_view text) { return Engine::Number::Parse<float>(text); }
};
template <>
struct DebugValue<double> {
    static constexpr std::string_view TypeName = "Double";
    static double FromText(std::string_view text) { return Engine::Number::Parse<double>(text); }
};
template <>
struct DebugValue<bool> {
    static constexpr std::string_view TypeName = "Boolean";
    /// FormatError for anything but "true" or "false" (any case, white space around).
    static bool FromText(std::string_view text);
};
template <>
struct DebugValue<std::string> {
    static constexpr std::string_view TypeName = "String";
    static std::string FromText(std::string_view text) { return std::string(text); }
};

/// A command's parameter type as the panel reads it: the type without const and reference.
template <typename P>
using DebugParameterType = std::remove_cvref_t<P>;

}  // namespace Vesk
