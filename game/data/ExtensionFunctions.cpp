/*
 * Reads a line's text cells as numbers, flags, lists, vectors and dates. Each overload first
 * fetches the raw cell through the generic template, which handles a null line and a bad index,
 * and then parses it. Parsed values go through a local, so a failed read leaves the caller with
 * the default. The list and vector forms report only whether the cell exists, not whether its
 * pieces could be read.
 */
#include "game/data/ExtensionFunctions.h"

#include "engine/core/Number.h"
#include "game/data/TableText.h"

#include <cmath>
#include <optional>
#include <type_traits>

namespace Common::Data {
namespace {

/// Reads exactly `digits` decimal digits at `at`.
bool Digits(std::string_view text, std::size_t& at, int digits, int& out) {
    // Checked up front so the loop can index freely. On failure `at` may already have moved, so
    // callers must give up rather than try another pattern from there.
    if (at + static_cast<std::size_t>(digits) > text.size()) return false;
    out = 0;
    for (int i = 0; i < digits; ++i, ++at) {
        if (text[at] < '0' || text[at] > '9') return false;
        out = out * 10 + (text[at] - '0');
    }
    return true;
}

std::optional<std::chrono::sys_seconds> ParseDate(std::string_view text) {
    using namespace std::chrono;
    std::size_t at = 0;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (!Digits(text, at, 4, y) || at >= text.size() || (text[at] != '-' && text[at] != '/')) return std::nullopt;
    // Remembered because the second separator must equal the first: "2024-05/01" is rejected.
    const char dateSep = text[at++];
    if (!Digits(text, at, 2, mo) || at >= text.size() || text[at++] != dateSep || !Digits(text, at, 2, d))
        return std::nullopt;
    if (at < text.size()) {
        if (text[at] != ' ' && text[at] != 'T') return std::nullopt;
        ++at;
        if (!Digits(text, at, 2, h) || at >= text.size() || text[at++] != ':' || !Digits(text, at, 2, mi))
            return std::nullopt;
        // Seconds may be left out and stay 0, but once anything follows the minutes it must be ':'
        // and two digits.
        if (at < text.size() && (text[at++] != ':' || !Digits(text, at, 2, s))) return std::nullopt;
        // Text left over after the time fails the whole cell, and so does an hour of 24 or a
        // second of 60.
        if (at != text.size() || h > 23 || mi > 59 || s > 59) return std::nullopt;
    }
    const year_month_day date{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    // ok() rejects days the calendar lacks, such as 2023-02-29. Year 0 is valid to chrono, hence
    // the separate test, which keeps results from falling below SmallestDate().
    if (y < 1 || !date.ok()) return std::nullopt;
    return sys_days{date} + hours{h} + minutes{mi} + seconds{s};
}

}  // namespace

template <class N>
bool ExtensionFunctions::TryGetNumber(const std::vector<std::string>* args, int index, N& result, N defaultValue) {
    std::string cell;
    result = defaultValue;
    // Naming the template argument selects the raw form; an empty cell then counts as missing.
    if (!TryGetArg<std::string>(args, index, cell, {}) || cell.empty()) return false;
    N value{};
    if (!Engine::Number::TryParse(cell, value)) return false;
    // Infinity and NaN count as unreadable, so a float result is finite unless the default is not.
    // Integer types skip the test at compile time.
    if constexpr (std::is_floating_point_v<N>)
        if (!std::isfinite(value)) return false;
    result = value;
    return true;
}

bool ExtensionFunctions::TryGetArg(const std::vector<std::string>* args, int index, uint32_t& result,
                                   uint32_t defaultValue) {
    return TryGetNumber(args, index, result, defaultValue);
}

bool ExtensionFunctions::TryGetArg(const std::vector<std::string>* args, int index, uint8_t& result,
                                   uint8_t defaultValue) {
    return TryGetNumber(args, index, result, defaultValue);
}

bool ExtensionFunctions::TryGetArg(const std::vector<std::string>* args, int index, int32_t& result,
                                   int32_t defaultValue) {
    return TryGetNumber(args, index, result, defaultValue);
}

bool ExtensionFunctions::TryGetArg(const std::vector<std::string>* args, int index, float& result,
                                   float defaultValue) {
    return TryGetNumber(args, index, result, defaultValue);
}

bool ExtensionFunctions::TryGetArg(const std::vector<std::string>* args, int index, bool& result,
                                   bool defaultValue) {
    std::string cell;
    result = defaultValue;
    if (!TryGetArg<std::string>(args, index, cell, {}) || cell.empty()) return false;
    // No words are interpreted: "false" and "00" both read as true.
    result = cell != "0";
    return true;
}

bool ExtensionFunctions::TryGetArg(const std::vector<std::string>* args, int index, std::string_view split,
                                   std::vector<int32_t>& result, const std::vector<int32_t>& defaultValue) {
    std::string cell;
    // Only a missing cell brings in the default; an existing but empty cell replaces it with an
    // empty list and returns true.
    if (!TryGetArg<std::string>(args, index, cell, {})) {
        result = defaultValue;
        return false;
    }
    result.clear();
    std::size_t start = 0;
    while (start <= cell.size()) {
        std::size_t end = cell.find_first_of(split, start);
        if (end == std::string::npos) end = cell.size();
        int32_t value = 0;
        // Unreadable pieces are dropped without a placeholder, so "3|x|5" split at "|" gives {3,
        // 5} and positions in the list need not match those in the cell.
        if (Engine::Number::TryParse(std::string_view(cell).substr(start, end - start), value)) result.push_back(value);
        // Moves past the separator. After the last piece `start` becomes size + 1, which ends the
        // loop.
        start = end + 1;
    }
    return true;
}

bool ExtensionFunctions::TryGetArg(const std::vector<std::string>* args, int index, char split,
                                   Engine::Vec3& result) {
    std::string cell;
    result = {};
    if (!TryGetArg<std::string>(args, index, cell, {})) return false;
    float* parts[] = {&result.x, &result.y, &result.z};
    TableText::ForEachPiece(cell, split, [&](std::string_view piece, std::size_t i) {
        // Wrapped as a one-cell line to reuse the float overload, which writes 0 for a piece it
        // cannot read; its return value is deliberately not passed on.
        const std::vector<std::string> one{std::string(piece)};
        TryGetArg(&one, 0, *parts[i], 0.0f);
        // Stops after the third piece, keeping `parts[i]` within its three elements: "1|2|3|4"
        // split at '|' fills x, y and z and ignores the 4.
        return i < 2;
    });
    return true;
}

std::chrono::sys_seconds ExtensionFunctions::SmallestDate() {
    using namespace std::chrono;
    return sys_days{year{1} / January / 1};
}

bool ExtensionFunctions::TryGetArg(const std::vector<std::string>* args, int index,
                                   std::chrono::sys_seconds& result) {
    std::string cell;
    // A cell holding "0001-01-01" gives this same value with true, so only the return value tells
    // a failure apart.
    result = SmallestDate();
    if (!TryGetArg<std::string>(args, index, cell, {}) || cell.empty()) return false;
    const std::optional<std::chrono::sys_seconds> date = ParseDate(cell);
    if (!date) return false;
    result = *date;
    return true;
}

}  // namespace Common::Data
