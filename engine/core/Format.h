#pragma once

#include "engine/core/Error.h"

#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace Engine {

/// One argument of a composite format: a number, a flag, a character or a text.
/// Numbers keep their width so "X" prints negatives in their own two's complement.
class FormatArg {
public:
    enum class Kind { Null, Signed, Unsigned, Float, Double, Bool, Text };

    FormatArg(std::nullptr_t = nullptr) {}
    template <std::integral T>
        requires(!std::same_as<T, bool> && !std::same_as<T, char> && !std::same_as<T, char16_t> &&
                 !std::same_as<T, char32_t> && !std::same_as<T, wchar_t> && !std::same_as<T, char8_t>)
    FormatArg(T v) : m_Kind(std::is_signed_v<T> ? Kind::Signed : Kind::Unsigned), m_Bytes(sizeof(T)) {
        if constexpr (std::is_signed_v<T>) m_Int = v; else m_UInt = v;
    }
    FormatArg(float v) : m_Kind(Kind::Float), m_Float(v) {}
    FormatArg(double v) : m_Kind(Kind::Double), m_Double(v) {}
    FormatArg(bool v) : m_Kind(Kind::Bool), m_Bool(v) {}
    FormatArg(char c) : m_Kind(Kind::Text), m_Text(1, c) {}
    /// Encoded as UTF-8; a lone surrogate becomes U+FFFD.
    FormatArg(char16_t c);
    /// A null pointer formats as empty, like a null argument.
    FormatArg(const char* s) : m_Kind(s ? Kind::Text : Kind::Null), m_Text(s ? s : "") {}
    FormatArg(std::string_view s) : m_Kind(Kind::Text), m_Text(s) {}
    FormatArg(const std::string& s) : m_Kind(Kind::Text), m_Text(s) {}
    FormatArg(std::string&& s) : m_Kind(Kind::Text), m_Text(std::move(s)) {}

    Kind GetKind() const { return m_Kind; }
    int64_t Int() const { return m_Int; }
    uint64_t UInt() const { return m_UInt; }
    float Float() const { return m_Float; }
    double Double() const { return m_Double; }
    bool Bool() const { return m_Bool; }
    const std::string& Text() const { return m_Text; }
    /// Size in bytes of the integer type it came from.
    int Bytes() const { return m_Bytes; }

private:
    Kind m_Kind = Kind::Null;
    int m_Bytes = 0;
    union {
        int64_t m_Int = 0;
        uint64_t m_UInt;
        float m_Float;
        double m_Double;
        bool m_Bool;
    };
    std::string m_Text;
};

/// Composite formatting in the invariant culture: "{index[,alignment][:spec]}", with "{{" and
/// "}}" for literal braces. Throws FormatError naming the text and the position on a bad item.
std::string Format(std::string_view format, std::span<const FormatArg> args);

/// A single vector, array or span of FormatArg goes to the overload above.
template <typename... A>
    requires(!(sizeof...(A) == 1 && (std::convertible_to<const A&, std::span<const FormatArg>> && ...)))
std::string Format(std::string_view format, const A&... args) {
    const std::array<FormatArg, sizeof...(A)> packed{FormatArg(args)...};
    return Format(format, std::span<const FormatArg>(packed));
}

/// What the value's ToString(spec) gives; an empty spec is the default text.
/// Standard specs: C D E F G N P R X (any case, precision 0-99); anything else is a custom
/// numeric format ("#,0.00", "0.##;(0.##);zero", "0%", "0,,"...). Texts, flags and
/// characters ignore the specifier.
std::string FormatValue(const FormatArg& value, std::string_view spec);

}  // namespace Engine
