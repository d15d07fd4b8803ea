/*
 * Turns the page's arguments into a PageOptions, one after the other, and stops at the first that
 * fails. Each name has its own test of the value; a name given twice keeps the later value.
 */
#include "app/web/PageOptions.h"

#include <charconv>
#include <filesystem>

namespace {

// With neither slash nor backslash allowed, the name stays one path component when joined to the
// folder.
bool PlainFileName(const std::string& name) {
    if (name.empty() || name.size() > 128 || name.front() == '.') return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.'))
            return false;
    return true;
}

// Lists the folder for the error message. If it cannot be opened, the loop has no entries and the
// answer is "none".
std::string Preloaded() {
    std::string names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(PageOptions::ReplayFolder, ec))
        names += (names.empty() ? "" : ", ") + entry.path().filename().string();
    return names.empty() ? "none" : names;
}

// An empty value counts as on, so `trace` alone works like `trace=1`. On any other text `out`
// keeps its value.
bool Flag(const std::string& value, bool& out) {
    if (value == "1" || value == "true" || value.empty()) out = true;
    else if (value == "0" || value == "false") out = false;
    else return false;
    return true;
}

}  // namespace

std::optional<PageOptions> PageOptions::Parse(const std::vector<std::string>& arguments, std::string& error) {
    PageOptions o;
    for (const std::string& argument : arguments) {
        // Splits at the first '='. Without one, substr(0, npos) takes the whole argument as the
        // name.
        const std::size_t eq = argument.find('=');
        const std::string name = argument.substr(0, eq);
        const std::string value = eq == std::string::npos ? "" : argument.substr(eq + 1);
        if (name == "replay") {
            std::error_code ec;
            if (!PlainFileName(value) ||
                !std::filesystem::is_regular_file(std::filesystem::path(ReplayFolder) / value, ec)) {
                error = "replay=" + value + ": not one of the page's replays (" + Preloaded() + ")";
                return std::nullopt;
            }
            o.Replay = value;
        } else if (name == "frames") {
            std::int64_t n = -1;
            const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
            // The end test refuses trailing text such as "40x", the error code refuses an empty or
            // overflowing number, and "-5" parses but falls below 1.
            if (ec != std::errc() || end != value.data() + value.size() || n < 1 || n > MaxFrames) {
                error = "frames=" + value + ": a whole number of logic frames, 1 to " + std::to_string(MaxFrames);
                return std::nullopt;
            }
            o.Frames = n;
        } else if (name == "trace" || name == "verbose") {
            if (!Flag(value, name == "trace" ? o.Trace : o.Verbose)) {
                error = name + "=" + value + ": 1 or 0";
                return std::nullopt;
            }
        } else {
            error = "the page has no parameter " + name + " (replay, frames, trace, verbose)";
            return std::nullopt;
        }
    }
    return o;
}
