/*
 * Turns dotted text into a list of 32-bit integers and compares, changes, prints and hashes that
 * list. The constructor cuts the text at the points and hands each piece to ParsePiece, which
 * throws on a bad one, so parsing yields at least one component or fails. CompareTo and Hash both
 * treat trailing zeros as absent, and the two must keep agreeing for unordered containers to work.
 */
#include "components/Version.h"

#include "engine/core/Error.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <system_error>

namespace {

std::int32_t ParsePiece(std::string_view text, std::string_view piece, std::size_t position) {
    std::int32_t value = 0;
    const char* first = piece.data();
    const char* last = piece.data() + piece.size();
    auto [end, error] = std::from_chars(first, last, value);
    // On overflow from_chars still moves past the digits, so 99999999999 gives the range error
    // while 99999999999x falls through to the format error below.
    if (error == std::errc::result_out_of_range && end == last) {
        throw Engine::OverflowError("Version \"" + std::string(text) + "\": component " +
                                    std::to_string(position + 1) + " (\"" + std::string(piece) +
                                    "\") is outside the 32-bit integer range");
    }
    if (error != std::errc() || end != last || piece.empty()) {
        throw Engine::FormatError("Version \"" + std::string(text) + "\": component " +
                                  std::to_string(position + 1) + " (\"" + std::string(piece) +
                                  "\") is not a decimal integer");
    }
    return value;
}

}  // namespace

Version::Version(std::string_view version) {
    std::size_t start = 0;
    while (true) {
        std::size_t dot = version.find('.', start);
        // For 1.10 the pieces are 1 (point at 1, next start 2) and 10 (no point, so the rest). A
        // trailing point leaves an empty last piece, which ParsePiece rejects.
        std::string_view piece = version.substr(start, dot == std::string_view::npos ? dot : dot - start);
        num_array.push_back(ParsePiece(version, piece, num_array.size()));
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
}

void Version::Add(int index, std::int32_t count) {
    if (index < 0 || index >= Length()) {
        throw Engine::ArgumentOutOfRangeError("Version::Add: index " + std::to_string(index) +
                                              " is outside 0.." + std::to_string(Length() - 1));
    }
    auto& component = num_array[static_cast<std::size_t>(index)];
    // Summed in 64 bits, because 2147483647 + 1 would overflow 32-bit arithmetic before the range
    // check could see it.
    std::int64_t sum = std::int64_t{component} + count;
    if (sum < std::numeric_limits<std::int32_t>::min() || sum > std::numeric_limits<std::int32_t>::max()) {
        throw Engine::OverflowError("Version::Add: component " + std::to_string(index) + " (" +
                                    std::to_string(component) + ") plus " + std::to_string(count) +
                                    " leaves the 32-bit integer range");
    }
    component = static_cast<std::int32_t>(sum);
}

int Version::CompareTo(const Version& other) const {
    std::size_t length = std::max(num_array.size(), other.num_array.size());
    for (std::size_t i = 0; i < length; ++i) {
        std::int32_t a = i < num_array.size() ? num_array[i] : 0;
        std::int32_t b = i < other.num_array.size() ? other.num_array[i] : 0;
        if (a != b) return a < b ? -1 : 1;
    }
    return 0;
}

std::string Version::ToString() const {
    std::string text;
    for (std::size_t i = 0; i < num_array.size(); ++i) {
        if (i > 0) text += '.';
        text += std::to_string(num_array[i]);
    }
    return text;
}

std::size_t Version::Hash() const {
    // Drops trailing zeros, so 1.2.0 hashes just two components, as 1.2 does; a zero in the
    // middle, as in 1.0.2, still counts.
    std::size_t length = num_array.size();
    while (length > 0 && num_array[length - 1] == 0) --length;
    std::size_t hash = 0;
    for (std::size_t i = 0; i < length; ++i)
        hash = hash * 1000003u ^ std::hash<std::int32_t>{}(num_array[i]);
    return hash;
}
