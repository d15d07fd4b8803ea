/*
 * Turns numbers into short display texts. Both ToShortString overloads reduce their input to a
 * magnitude and a count of divisions by 1000, then share the same helpers for decimals, unit
 * suffix and sign. The double overload divides in floating point, while the text overload cuts
 * digits off a string, so its input may be longer than any built-in integer.
 */
#include "framework/util/TextUtil.h"

#include "engine/core/Error.h"
#include "engine/core/Format.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Vesk::Util {
namespace {

/// The suffix after `n` divisions by 1000.
std::string UnitSuffix(std::size_t n) {
    if (n == 0) return {};
    if (n <= TextUtil::unitStrs.size()) return std::string(TextUtil::unitStrs[n - 1]);
    // Counts from the first size past the fixed suffixes. With five of them, n = 6 gives k = 0 and
    // "Aa", n = 31 gives k = 25 and "Az", and n = 32 gives k = 26 and "Ba".
    const std::size_t k = n - TextUtil::unitStrs.size() - 1;
    std::string capitals;
    // Bijective base 26: 0 -> "A", 25 -> "Z", 26 -> "AA".
    for (std::size_t c = k / 26 + 1; c > 0; c = (c - 1) / 26)
        capitals.insert(capitals.begin(), static_cast<char>('A' + (c - 1) % 26));
    return capitals + static_cast<char>('a' + k % 26);
}

std::string ShortBody(double magnitude, std::size_t divisions) {
    // Fewer decimals as the whole part grows, so 1.5, 45.6 and 999 show as "1.50", "45.6" and
    // "999".
    const char* formatSpecifier = magnitude < 10 ? "#,0.00" : magnitude < 100 ? "#,0.0" : "#,0";
    return Engine::FormatValue(magnitude, formatSpecifier) + UnitSuffix(divisions);
}

std::string WithSign(std::string body, bool sign, bool negative) {
    if (!sign) return body;
    return (negative ? "-" : "+") + body;
}

/// Whether the decimal digits (no leading zeros) stand for more than 1000.
bool AboveThousand(std::string_view digits) {
    // Texts of equal length compare as their numbers do, so four digits need no conversion.
    return digits.size() > 4 || (digits.size() == 4 && digits > "1000");
}

}  // namespace

std::string TextUtil::RateToString(double rate) { return Engine::FormatValue(rate * 100, "#,0") + "%"; }

std::string TextUtil::ToShortString(double value, bool sign) {
    if (std::isnan(value)) return "NaN";
    const bool negative = value < 0;
    double magnitude = std::fabs(value);
    // Must come before the loop below, which would never end on infinity.
    if (std::isinf(magnitude)) return WithSign("Infinity", sign, negative);
    std::size_t divisions = 0;
    // Strictly greater, so exactly 1000 stays undivided and 1000000 becomes 1000 with suffix "K".
    while (magnitude > 1000) {
        magnitude /= 1000;
        ++divisions;
    }
    return WithSign(ShortBody(magnitude, divisions), sign, negative);
}

std::string TextUtil::ToShortString(std::string_view integer, bool sign) {
    std::string_view digits = integer;
    const bool minus = !digits.empty() && digits[0] == '-';
    if (!digits.empty() && (digits[0] == '-' || digits[0] == '+')) digits.remove_prefix(1);
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        throw Engine::ArgumentError(
            fmt::format("ToShortString: \"{}\" is not a whole number in decimal digits", integer.substr(0, 200)));
    }
    // For all zeros the search gives npos, and the clamp keeps one "0" so the text never becomes
    // empty.
    digits.remove_prefix(std::min(digits.find_first_not_of('0'), digits.size() - 1));
    // "-0" counts as positive, so with `sign` it gets a "+".
    const bool negative = minus && digits != "0";

    std::size_t divisions = 0;
    std::string_view beforeLast;
    // Cuts three digits a round and remembers the text before the last cut, which still holds the
    // decimals. "1234567" goes to "1234" and then "1"; beforeLast is "1234", so the result is
    // 1.234 after two divisions, shown as "1.23M".
    while (AboveThousand(digits)) {
        beforeLast = digits;
        digits.remove_suffix(3);
        ++divisions;
    }
    // Both fit: beforeLast stays below 1001000, digits at most 1000.
    const std::string_view shown = divisions > 0 ? beforeLast : digits;
    uint64_t whole = 0;
    for (const char c : shown) whole = whole * 10 + static_cast<uint64_t>(c - '0');
    const double magnitude = divisions > 0 ? static_cast<double>(whole) / 1000 : static_cast<double>(whole);
    return WithSign(ShortBody(magnitude, divisions), sign, negative);
}

}  // namespace Vesk::Util
