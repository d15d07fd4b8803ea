/*
 * Turns a boxed value of one type into a box of another. Convert returns an empty or already
 * matching box as it is, then looks for a registered conversion, and only then applies the
 * built-in rules. Those widen the source into a Scalar and narrow that to the target, so no table
 * of type pairs is needed. The registration table is shared by all calls and has no lock.
 */
#include "utility/io/ValueConverter.h"

#include "engine/core/Error.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace Orlo::Extension {

namespace {

/// A built-in value, widened without loss.
struct Scalar {
    enum class Kind { Bool, Signed, Unsigned, Real, Text } What;
    bool Bool = false;
    std::int64_t Signed = 0;
    std::uint64_t Unsigned = 0;
    double Real = 0;
    bool Single = false;  // a float, printed as one
    std::string Text;
};

// Fills `out` only when the box holds exactly a T: any_cast does not convert, so an int is not
// found as a long.
template <typename T>
bool Try(const std::any& v, std::optional<Scalar>& out) {
    const T* p = std::any_cast<T>(&v);
    if (!p) return false;
    Scalar s{};
    // Tested first because bool also counts as an unsigned type and would otherwise land in the
    // last branch.
    if constexpr (std::is_same_v<T, bool>) {
        s.What = Scalar::Kind::Bool;
        s.Bool = *p;
    } else if constexpr (std::is_same_v<T, std::string>) {
        s.What = Scalar::Kind::Text;
        s.Text = *p;
    } else if constexpr (std::is_floating_point_v<T>) {
        s.What = Scalar::Kind::Real;
        s.Real = *p;
        s.Single = std::is_same_v<T, float>;
    } else if constexpr (std::is_signed_v<T>) {
        s.What = Scalar::Kind::Signed;
        s.Signed = *p;
    } else {
        s.What = Scalar::Kind::Unsigned;
        s.Unsigned = *p;
    }
    out = std::move(s);
    return true;
}

template <typename... T>
std::optional<Scalar> UnboxAny(const std::any& v) {
    std::optional<Scalar> out;
    (Try<T>(v, out) || ...);
    return out;
}

std::optional<Scalar> Unbox(const std::any& v) {
    return UnboxAny<bool, signed char, short, int, long, long long, unsigned char, unsigned short, unsigned, unsigned long,
                    unsigned long long, float, double, std::string>(v);
}

std::string_view Trimmed(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

[[noreturn]] void Unreadable(const std::string& text, const char* type) {
    throw Engine::FormatError("ValueConverter: the text \"" + text + "\" does not read as " + type);
}
[[noreturn]] void OutOfRange(const char* type) {
    throw Engine::OverflowError(std::string("ValueConverter: the value is outside the range of ") + type);
}

template <typename T>
T ToInteger(const Scalar& s, const char* name) {
    switch (s.What) {
    case Scalar::Kind::Bool: return static_cast<T>(s.Bool ? 1 : 0);
    case Scalar::Kind::Signed:
        if (!std::in_range<T>(s.Signed)) OutOfRange(name);
        return static_cast<T>(s.Signed);
    case Scalar::Kind::Unsigned:
        if (!std::in_range<T>(s.Unsigned)) OutOfRange(name);
        return static_cast<T>(s.Unsigned);
    case Scalar::Kind::Real: {
        // In the default rounding mode 2.5 becomes 2 and 3.5 becomes 4. Rounding precedes the
        // range test, so 127.4 fits signed char while 127.5 becomes 128 and is refused.
        const double r = std::nearbyint(s.Real);
        // [lo, hi) holds exactly the doubles that fit T.
        const double hi = std::ldexp(1.0, std::numeric_limits<T>::digits);
        // For signed char `digits` is 7, giving [-128, 128); for unsigned char it is 8, giving [0,
        // 256). A power of two is exact as a double, unlike the largest 64-bit integer.
        const double lo = std::is_signed_v<T> ? -hi : 0.0;
        // Negated so that NaN, which fails both comparisons, is refused as well.
        if (!(r >= lo && r < hi)) OutOfRange(name);
        return static_cast<T>(r);
    }
    case Scalar::Kind::Text: {
        std::string_view t = Trimmed(s.Text);
        // from_chars takes no plus sign, so one is dropped: "+5" reads as 5. "+-5" keeps its plus
        // and is rejected.
        if (t.size() > 1 && t.front() == '+' && t[1] != '-') t.remove_prefix(1);
        T value{};
        const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
        // Tested before the leftovers, so "300x" for unsigned char reports the range and not the
        // format.
        if (ec == std::errc::result_out_of_range) OutOfRange(name);
        // Stopping early means leftovers, as in "12x" or "1.5". The text "-5" for an unsigned
        // target also fails here, while the number -5 is reported as out of range.
        if (ec != std::errc{} || end != t.data() + t.size() || t.empty()) Unreadable(s.Text, name);
        return value;
    }
    }
    return T{};
}

// Integers need no range test here but may lose low digits: 16777217 becomes 16777216 as a float.
template <typename T>
T ToReal(const Scalar& s, const char* name) {
    switch (s.What) {
    case Scalar::Kind::Bool: return s.Bool ? T(1) : T(0);
    case Scalar::Kind::Signed: return static_cast<T>(s.Signed);
    case Scalar::Kind::Unsigned: return static_cast<T>(s.Unsigned);
    case Scalar::Kind::Real: return static_cast<T>(s.Real);
    case Scalar::Kind::Text: {
        std::string_view t = Trimmed(s.Text);
        if (t.size() > 1 && t.front() == '+' && t[1] != '-') t.remove_prefix(1);
        T value{};
        const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
        if (ec == std::errc::result_out_of_range) OutOfRange(name);
        if (ec != std::errc{} || end != t.data() + t.size() || t.empty()) Unreadable(s.Text, name);
        return value;
    }
    }
    return T{};
}

// Any nonzero number is true, but text must be the word itself: "1" is refused.
bool ToBool(const Scalar& s) {
    switch (s.What) {
    case Scalar::Kind::Bool: return s.Bool;
    case Scalar::Kind::Signed: return s.Signed != 0;
    case Scalar::Kind::Unsigned: return s.Unsigned != 0;
    case Scalar::Kind::Real: return s.Real != 0;
    case Scalar::Kind::Text: {
        std::string t(Trimmed(s.Text));
        std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (t == "true") return true;
        if (t == "false") return false;
        Unreadable(s.Text, "a boolean");
    }
    }
    return false;
}

std::string ToText(const Scalar& s) {
    // Room for every case: a 64-bit integer needs at most 20 characters, the shortest form of a
    // double at most 24.
    char buffer[64];
    std::to_chars_result r{};
    switch (s.What) {
    case Scalar::Kind::Bool: return s.Bool ? "true" : "false";
    case Scalar::Kind::Signed: r = std::to_chars(buffer, buffer + sizeof buffer, s.Signed); break;
    case Scalar::Kind::Unsigned: r = std::to_chars(buffer, buffer + sizeof buffer, s.Unsigned); break;
    case Scalar::Kind::Real:
        // Printing at float precision keeps 0.1f as "0.1"; the widened double would come out as
        // 0.10000000149011612.
        r = s.Single ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(s.Real))
                     : std::to_chars(buffer, buffer + sizeof buffer, s.Real);
        break;
    case Scalar::Kind::Text: return s.Text;
    }
    return std::string(buffer, r.ptr);
}

// Returns false only when the target is not T; a conversion that fails throws, so Convert does not
// go on to the other targets.
template <typename T>
bool TryTarget(std::type_index to, const Scalar& s, const char* name, std::any& out) {
    if (to != std::type_index(typeid(T))) return false;
    if constexpr (std::is_same_v<T, bool>) out = ToBool(s);
    else if constexpr (std::is_same_v<T, std::string>) out = ToText(s);
    else if constexpr (std::is_floating_point_v<T>) out = ToReal<T>(s, name);
    else out = ToInteger<T>(s, name);
    return true;
}

// The list must match those in Unbox and Convert, or CanConvert would promise what Convert
// refuses.
bool BuiltIn(std::type_index t) {
    static const std::type_index types[] = {typeid(bool),      typeid(signed char),    typeid(short),
                                            typeid(int),       typeid(long),           typeid(long long),
                                            typeid(unsigned char), typeid(unsigned short), typeid(unsigned),
                                            typeid(unsigned long), typeid(unsigned long long), typeid(float),
                                            typeid(double),    typeid(std::string)};
    return std::find(std::begin(types), std::end(types), t) != std::end(types);
}

// A function-local static exists from its first use, even during static initialisation. The key is
// ordered: a conversion from A to B gives none from B to A.
std::map<std::pair<std::type_index, std::type_index>, ValueConverter::Conversion>& Registered() {
    static std::map<std::pair<std::type_index, std::type_index>, ValueConverter::Conversion> table;
    return table;
}

}  // namespace

void ValueConverter::Register(std::type_index from, std::type_index to, Conversion conversion) {
    if (!conversion) throw Engine::ArgumentNullError("ValueConverter::Register: conversion");
    Registered()[{from, to}] = std::move(conversion);
}

// Equal types count even when neither built in nor registered, since Convert hands back a copy.
bool ValueConverter::CanConvert(std::type_index from, std::type_index to) {
    return from == to || (BuiltIn(from) && BuiltIn(to)) || Registered().contains({from, to});
}

std::any ValueConverter::Convert(const std::any& value, std::type_index to) {
    if (!value.has_value()) return {};
    const std::type_index from(value.type());
    if (from == to) return value;
    // Looked up before the built-in rules, so a registration can replace one of them, such as int
    // to text.
    if (auto it = Registered().find({from, to}); it != Registered().end()) return it->second(value);
    if (const std::optional<Scalar> s = Unbox(value)) {
        std::any out;
        if (TryTarget<bool>(to, *s, "a boolean", out) || TryTarget<signed char>(to, *s, "signed char", out) ||
            TryTarget<short>(to, *s, "short", out) || TryTarget<int>(to, *s, "int", out) ||
            TryTarget<long>(to, *s, "long", out) || TryTarget<long long>(to, *s, "long long", out) ||
            TryTarget<unsigned char>(to, *s, "unsigned char", out) ||
            TryTarget<unsigned short>(to, *s, "unsigned short", out) || TryTarget<unsigned>(to, *s, "unsigned", out) ||
            TryTarget<unsigned long>(to, *s, "unsigned long", out) ||
            TryTarget<unsigned long long>(to, *s, "unsigned long long", out) ||
            TryTarget<float>(to, *s, "float", out) || TryTarget<double>(to, *s, "double", out) ||
            TryTarget<std::string>(to, *s, "text", out))
            return out;
    }
    throw Engine::InvalidCastError(std::string("ValueConverter: no conversion from ") + from.name() + " to " + to.name());
}

}  // namespace Orlo::Extension
