/*
 * Reads and writes a table of level solutions as comma-separated text. Read checks each line as it
 * goes and gives up at the first bad one, so a caller gets either all rows or none. Write produces
 * the form that Read's helpers parse, and a change to one needs the same change to the other.
 */
#include "tools/SolutionFile.h"

#include <fmt/format.h>

#include <charconv>
#include <fstream>
#include <sstream>

namespace Tools {

namespace {

constexpr const char* Header = "level,launches,stars";

template <typename T>
bool ParseNumber(std::string_view text, T& out) {
    // The number must fill the whole text: `12` passes, while `12x`, ` 12` and a value too large
    // for T fail.
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

bool ParseLaunch(std::string_view text, Launch& out) {
    // `45.5+12` gives angle 45.5 and delay 12. Without a plus, substr takes the whole text as the
    // angle and the delay stays 0.
    const std::size_t plus = text.find('+');
    if (!ParseNumber(text.substr(0, plus), out.AngleDeg)) return false;
    out.DelayFrames = 0;
    return plus == std::string_view::npos || (ParseNumber(text.substr(plus + 1), out.DelayFrames) && out.DelayFrames >= 0);
}

}  // namespace

std::optional<std::vector<SolutionFile::Row>> SolutionFile::Read(const std::filesystem::path& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path.string() + ": cannot be read";
        return std::nullopt;
    }
    std::vector<Row> rows;
    std::string line;
    // Blank lines are counted too, so an error names the line an editor shows.
    for (int number = 1; std::getline(in, line); ++number) {
        auto fail = [&](const std::string& why) {
            error = fmt::format("{}:{}: {}", path.string(), number, why);
            return std::nullopt;
        };
        if (number == 1) {
            if (line != Header) return fail(fmt::format("the first line must be \"{}\"", Header));
            continue;
        }
        if (line.empty()) continue;
        std::vector<std::string> cells;
        std::stringstream cellStream(line);
        // getline makes no cell after a final comma, so `7,45.5,` has two cells and is refused.
        for (std::string cell; std::getline(cellStream, cell, ',');) cells.push_back(cell);
        if (cells.size() != 3) return fail("a row has three cells: level,launches,stars");
        Row row;
        if (!ParseNumber(cells[0], row.Level) || row.Level == 0) return fail("\"" + cells[0] + "\" is not a level number");
        std::stringstream launches(cells[1]);
        for (std::string shot; launches >> shot;) {
            Launch l;
            if (!ParseLaunch(shot, l)) return fail("\"" + shot + "\" is not a launch (angle or angle+frames)");
            row.Launches.push_back(l);
        }
        if (row.Launches.empty()) return fail("level " + cells[0] + " has no launches");
        if (!ParseNumber(cells[2], row.Stars) || row.Stars < 0 || row.Stars > 3)
            return fail("\"" + cells[2] + "\" is not a star count from 0 to 3");
        rows.push_back(std::move(row));
    }
    return rows;
}

bool SolutionFile::Write(const std::filesystem::path& path, const std::vector<Row>& rows, std::string& error) {
    std::ostringstream out;
    out << Header << '\n';
    // Rows are not checked here, yet Read refuses level 0, a row without launches and stars
    // outside 0 to 3.
    for (const Row& row : rows) {
        out << row.Level << ',';
        for (std::size_t i = 0; i < row.Launches.size(); ++i) {
            const Launch& l = row.Launches[i];
            out << (i ? " " : "") << fmt::format("{}", l.AngleDeg);
            // A zero delay is left out, since ParseLaunch reads a bare angle as delay 0.
            if (l.DelayFrames) out << '+' << l.DelayFrames;
        }
        out << ',' << row.Stars << '\n';
    }
    std::ofstream file(path, std::ios::trunc);
    file << out.str();
    // Closing flushes the buffer, so a failure that shows only then is still seen by the test
    // below.
    file.close();
    if (!file) {
        error = path.string() + ": cannot be written";
        return false;
    }
    return true;
}

}  // namespace Tools
