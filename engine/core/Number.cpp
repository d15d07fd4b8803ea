/*
 * Turns text into integers and floats by fixed, locale-free rules. Each public call goes through a
 * ParseAny overload, which picks the integer or the float parser by the type of its output. Both
 * trim white space, take off one sign, check the characters themselves and leave just the
 * conversion to std::from_chars. They report a Status, which TryParse reduces to a bool and Parse
 * turns into a value or an exception. The output is written only on Ok, so a failed TryParse
 * leaves the caller's variable unchanged.
 */
#include "engine/core/Number.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>

namespace Engine::Number {
namespace {

// Bad means the text is no number at all; OutOfRange means it is a well-formed number the type
// cannot hold. Parse throws a different error for each.
enum class Status { Ok, Bad, OutOfRange };

// The range from tab to carriage return also covers line feed, vertical tab and form feed.
bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsWhite(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsWhite(s.back())) s.remove_suffix(1);
    return s;
}

/// Strips one leading sign; true when it was '-'.
bool TakeSign(std::string_view& s) {
    if (s.empty() || (s[0] != '+' && s[0] != '-')) return false;
    const bool negative = s[0] == '-';
    s.remove_prefix(1);
    return negative;
}

// Folds ASCII letters only, so the locale plays no part. The sizes are compared first because
// std::equal reads as many characters from b as a has.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
               return lower(x) == lower(y);
           });
}

template <typename T>
Status ParseInteger(std::string_view text, T& out) {
    std::string_view s = Trim(text);
    const bool negative = TakeSign(s);
    // The empty check is needed because all_of is true for no characters. A second sign, as in
    // "+-5", fails here as a non-digit, so the conversion below can fail only by overflowing 64
    // bits.
    if (s.empty() || !std::all_of(s.begin(), s.end(), IsDigit)) return Status::Bad;
    uint64_t magnitude = 0;
    if (std::from_chars(s.data(), s.data() + s.size(), magnitude).ec != std::errc{}) return Status::OutOfRange;
    if constexpr (std::is_signed_v<T>) {
        // The negative side reaches one further than the positive: for int8 the limit is 127, or
        // 128 after a minus, so "-128" fits and "128" does not.
        const uint64_t limit = static_cast<uint64_t>(std::numeric_limits<T>::max()) + (negative ? 1 : 0);
        if (magnitude > limit) return Status::OutOfRange;
        // Negating while still unsigned avoids signed overflow for the lowest int64, whose
        // magnitude has no positive int64.
        out = static_cast<T>(negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude));
    } else {
        // "-0" passes as 0, while "-1" is out of range rather than badly formed.
        if ((negative && magnitude != 0) || magnitude > std::numeric_limits<T>::max()) return Status::OutOfRange;
        out = static_cast<T>(magnitude);
    }
    return Status::Ok;
}

/// Checks digits[.digits][(e|E)[sign]digits] and returns the decimal exponent of the
/// leading non-zero digit (0 for a zero mantissa), or nothing when the text does not fit.
std::optional<int64_t> CheckFloatText(std::string_view s) {
    std::size_t i = 0;
    // For "0.00123" there is 1 integer digit and 3 leading zeros, so the result is 1 - 1 - 3 = -3,
    // as in 1.23e-3. For "123.4" it is 3 - 1 - 0 = 2.
    int64_t intDigits = 0, leadingZeros = 0, mantissaDigits = 0;
    bool seenNonZero = false;
    auto digit = [&](bool beforePoint) {
        if (s[i] != '0') seenNonZero = true;
        if (!seenNonZero) ++leadingZeros;
        if (beforePoint) ++intDigits;
        ++mantissaDigits;
        ++i;
    };
    while (i < s.size() && IsDigit(s[i])) digit(true);
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && IsDigit(s[i])) digit(false);
    }
    // At least one digit is needed on either side of the point: "5." and ".5" pass, "." does not.
    if (mantissaDigits == 0) return std::nullopt;
    int64_t exponent = 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        std::string_view rest = s.substr(i);
        const bool negative = TakeSign(rest);
        if (rest.empty() || !std::all_of(rest.begin(), rest.end(), IsDigit)) return std::nullopt;
        // Capped at every step so that a long row of exponent digits cannot overflow; a value this
        // large is already far beyond any double.
        for (const char c : rest) exponent = std::min<int64_t>(exponent * 10 + (c - '0'), 1'000'000'000);
        if (negative) exponent = -exponent;
        i = s.size();
    }
    if (i != s.size()) return std::nullopt;
    return seenNonZero ? intDigits - 1 - leadingZeros + exponent : 0;
}

template <typename F>
Status ParseFloat(std::string_view text, F& out) {
    std::string_view s = Trim(text);
    const bool negative = TakeSign(s);
    // The words are tested before the digit check, which would refuse them. Other spellings, such
    // as "inf", fall through to it and are Bad, though from_chars would take them.
    if (EqualsIgnoreCase(s, "Infinity")) {
        out = negative ? -std::numeric_limits<F>::infinity() : std::numeric_limits<F>::infinity();
        return Status::Ok;
    }
    if (EqualsIgnoreCase(s, "NaN")) {
        out = std::numeric_limits<F>::quiet_NaN();
        return Status::Ok;
    }
    const auto leadExponent = CheckFloatText(s);
    if (!leadExponent) return Status::Bad;
    F value = 0;
    const auto res = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
    // from_chars reports too large and too small with the same code and leaves value unset, so the
    // leading exponent decides: "1e39" as a float has 39 and is out of range, "1e-50" has -50 and
    // becomes 0.
    if (res.ec == std::errc::result_out_of_range) {
        if (*leadExponent >= 0) return Status::OutOfRange;
        value = 0;  // too small for the type: reads as zero
    } else if (res.ec != std::errc{} || res.ptr != s.data() + s.size()) {
        return Status::Bad;
    }
    // The sign was stripped before conversion and is put back here, so "-0" gives negative zero.
    out = negative ? -value : value;
    return Status::Ok;
}

// One overload per supported type lets the templates below call a single name. The 8-bit types go
// to the integer parser too, so "7" gives the number 7 and not a character code.
Status ParseAny(std::string_view t, int8_t& o) { return ParseInteger(t, o); }
Status ParseAny(std::string_view t, int16_t& o) { return ParseInteger(t, o); }
Status ParseAny(std::string_view t, int32_t& o) { return ParseInteger(t, o); }
Status ParseAny(std::string_view t, int64_t& o) { return ParseInteger(t, o); }
Status ParseAny(std::string_view t, uint8_t& o) { return ParseInteger(t, o); }
Status ParseAny(std::string_view t, uint16_t& o) { return ParseInteger(t, o); }
Status ParseAny(std::string_view t, uint32_t& o) { return ParseInteger(t, o); }
Status ParseAny(std::string_view t, uint64_t& o) { return ParseInteger(t, o); }
Status ParseAny(std::string_view t, float& o) { return ParseFloat(t, o); }
Status ParseAny(std::string_view t, double& o) { return ParseFloat(t, o); }

template <class T>
constexpr std::string_view TypeName() {
    if constexpr (std::is_same_v<T, float>) return "float";
    else if constexpr (std::is_same_v<T, double>) return "double";
    else if constexpr (std::is_same_v<T, int8_t>) return "int8";
    else if constexpr (std::is_same_v<T, int16_t>) return "int16";
    else if constexpr (std::is_same_v<T, int32_t>) return "int32";
    else if constexpr (std::is_same_v<T, int64_t>) return "int64";
    else if constexpr (std::is_same_v<T, uint8_t>) return "uint8";
    else if constexpr (std::is_same_v<T, uint16_t>) return "uint16";
    else if constexpr (std::is_same_v<T, uint32_t>) return "uint32";
    else return "uint64";
}

// Cuts long input to its first 200 bytes so an error message stays short.
std::string Quoted(std::string_view text) {
    constexpr std::size_t kShown = 200;
    return fmt::format("\"{}{}\"", text.substr(0, kShown), text.size() > kShown ? "..." : "");
}

}  // namespace

bool TryParse(std::string_view text, int8_t& out) { return ParseAny(text, out) == Status::Ok; }
bool TryParse(std::string_view text, int16_t& out) { return ParseAny(text, out) == Status::Ok; }
bool TryParse(std::string_view text, int32_t& out) { return ParseAny(text, out) == Status::Ok; }
bool TryParse(std::string_view text, int64_t& out) { return ParseAny(text, out) == Status::Ok; }
bool TryParse(std::string_view text, uint8_t& out) { return ParseAny(text, out) == Status::Ok; }
bool TryParse(std::string_view text, uint16_t& out) { return ParseAny(text, out) == Status::Ok; }
bool TryParse(std::string_view text, uint32_t& out) { return ParseAny(text, out) == Status::Ok; }
bool TryParse(std::string_view text, uint64_t& out) { return ParseAny(text, out) == Status::Ok; }
bool TryParse(std::string_view text, float& out) { return ParseAny(text, out) == Status::Ok; }
bool TryParse(std::string_view text, double& out) { return ParseAny(text, out) == Status::Ok; }

// The status picks the exception: for int8, "abc" throws FormatError and "300" throws
// OverflowError.
template <class T>
T Parse(std::string_view text) {
    T value{};
    switch (ParseAny(text, value)) {
    case Status::Ok: return value;
    case Status::Bad: throw FormatError(fmt::format("{} is not a valid {}", Quoted(text), TypeName<T>()));
    case Status::OutOfRange: throw OverflowError(fmt::format("{} is out of range for {}", Quoted(text), TypeName<T>()));
    }
    return value;
}

// The template body is visible only in this source file, so each type callers may use must be
// instantiated here; a new one also needs a ParseAny overload and a TypeName branch.
template int8_t Parse<int8_t>(std::string_view);
template int16_t Parse<int16_t>(std::string_view);
template int32_t Parse<int32_t>(std::string_view);
template int64_t Parse<int64_t>(std::string_view);
template uint8_t Parse<uint8_t>(std::string_view);
template uint16_t Parse<uint16_t>(std::string_view);
template uint32_t Parse<uint32_t>(std::string_view);
template uint64_t Parse<uint64_t>(std::string_view);
template float Parse<float>(std::string_view);
template double Parse<double>(std::string_view);

}  // namespace Engine::Number
