/*
 * Turns recorded input events into lines of text and back, and moves that text to and from disk.
 * Saving writes the whole text to a temporary file, then renames it over the target. Loading reads
 * the whole file and hands it to the parser, which checks the header first and then builds one
 * event per line, stopping at the first bad one. Writer and parser each spell out the kind names,
 * key names and escapes, so a change to the format has to be made on both sides.
 */
#include "engine/desktop/InputRecording.h"

#include "engine/core/Number.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

namespace Engine {
namespace {

constexpr const char* HeaderWord = "tumblepot-replay";

const char* KindName(InputRecording::Kind k) {
    switch (k) {
        case InputRecording::Kind::Down: return "down";
        case InputRecording::Kind::Move: return "move";
        case InputRecording::Kind::Up: return "up";
        case InputRecording::Kind::Pause: return "pause";
        case InputRecording::Kind::Key: return "key";
        case InputRecording::Kind::Text: return "text";
    }
    return "?";
}

const char* KeyName(InputRecording::Key k) {
    switch (k) {
        case InputRecording::Key::Backspace: return "backspace";
        case InputRecording::Key::Return: return "return";
        case InputRecording::Key::Escape: return "escape";
    }
    return "?";
}

// Escapes line breaks as well as quotes and backslashes, because the parser reads line by line and
// a raw newline would cut the event in two. Other bytes, UTF-8 included, pass through unchanged.
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default: out.push_back(c);
        }
    }
    return out + "\"";
}

/// The text of `quoted` (the rest of a line), or none when it is not one quoted string.
std::optional<std::string> Unquoted(std::string_view quoted) {
    if (quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"') return std::nullopt;
    std::string out;
    for (std::size_t i = 1; i + 1 < quoted.size(); ++i) {
        char c = quoted[i];
        // A bare quote before the last character means more than one string, as in "a" "b", so the
        // whole text is refused.
        if (c == '"') return std::nullopt;
        if (c == '\\') {
            // The last character is the closing quote and can't also be the escaped one. In the
            // four characters "3\" the backslash is at i = 2, and 2 + 2 >= 4 refuses it.
            if (i + 2 >= quoted.size()) return std::nullopt;
            switch (quoted[++i]) {
                case '"': c = '"'; break;
                case '\\': c = '\\'; break;
                case 'n': c = '\n'; break;
                case 'r': c = '\r'; break;
                case 't': c = '\t'; break;
                default: return std::nullopt;
            }
        }
        out.push_back(c);
    }
    return out;
}

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

}  // namespace

// Scans the whole list on each call and returns copies; a frame without events gives an empty
// list.
std::vector<InputRecording::Event> InputRecording::At(std::int64_t frame) const {
    std::vector<Event> out;
    for (const Event& e : m_Events)
        if (e.Frame == frame) out.push_back(e);
    return out;
}

// Always writes the current version's header, so a version 1 recording that is parsed and saved
// comes out as version 2. The second line is a comment that the parser skips.
std::string InputRecording::ToText() const {
    std::string out = std::string(HeaderWord) + " " + std::to_string(Version) +
                      "\n# frame kind x y pointer | frame key name | frame text \"typed\"\n";
    for (const Event& e : m_Events) {
        out += std::to_string(e.Frame) + " " + KindName(e.Type) + " ";
        if (e.Type == Kind::Key)
            out += KeyName(e.KeyCode);
        else if (e.Type == Kind::Text)
            out += Quoted(e.Text);
        else
            out += Number::ToString(e.Position.x) + " " + Number::ToString(e.Position.y) + " " + std::to_string(e.Pointer);
        out += "\n";
    }
    return out;
}

// Works in one pass, with the version from the header deciding which kinds are accepted
// afterwards. Events gathered before a bad line are discarded with the local recording, so the
// caller gets all of them or none.
std::optional<InputRecording> InputRecording::Parse(const std::string& text, const std::string& source,
                                                    std::string& error) {
    InputRecording rec;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    bool sawHeader = false;
    auto fail = [&](const std::string& why) {
        error = source + ":" + std::to_string(number) + ": " + why;
        return std::nullopt;
    };
    int version = 0;
    while (std::getline(in, line)) {
        // Counted before blank and comment lines are skipped, so errors give the line an editor
        // shows.
        ++number;
        // getline removes only the newline, so a file with CRLF endings would leave a carriage
        // return after the closing quote of a text event.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        auto w = Words(line);
        if (w.empty() || w[0][0] == '#') continue;
        if (!sawHeader) {
            if (w.size() != 2 || w[0] != HeaderWord || !Number::TryParse(w[1], version) || version < 1 ||
                version > Version)
                return fail("not a replay file of a version this game reads (the first line must be \"" +
                            std::string(HeaderWord) + " 1\" to \"" + HeaderWord + " " + std::to_string(Version) + "\")");
            sawHeader = true;
            continue;
        }
        Event e;
        if (!Number::TryParse(w[0], e.Frame) || e.Frame < 0) return fail("bad frame number \"" + w[0] + "\"");
        const std::string kind = w.size() > 1 ? w[1] : "";
        // In a version 1 file, key and text lines fall through to the pointer branch and fail
        // there.
        if (version >= 2 && kind == "key") {
            e.Type = Kind::Key;
            if (w.size() != 3) return fail("expected \"frame key name\", got \"" + line + "\"");
            if (w[2] == "backspace")
                e.KeyCode = Key::Backspace;
            else if (w[2] == "return")
                e.KeyCode = Key::Return;
            else if (w[2] == "escape")
                e.KeyCode = Key::Escape;
            else
                return fail("unknown key \"" + w[2] + "\" (backspace, return or escape)");
        } else if (version >= 2 && kind == "text") {
            // Takes the typed text from the raw line, since splitting into words would lose its
            // runs of spaces. The first "text" found is the kind itself, because the word before
            // it has already parsed as a number.
            e.Type = Kind::Text;
            // The text is the rest of the line after the kind and one space.
            std::string_view rest = std::string_view(line).substr(line.find("text") + 4);
            while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
            while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t')) rest.remove_suffix(1);
            auto text = Unquoted(rest);
            if (!text || text->empty()) return fail("expected \"frame text \\\"typed\\\"\", got \"" + line + "\"");
            e.Text = std::move(*text);
        } else {
            if (w.size() != 5) return fail("expected \"frame kind x y pointer\", got \"" + line + "\"");
            if (kind == "down")
                e.Type = Kind::Down;
            else if (kind == "move")
                e.Type = Kind::Move;
            else if (kind == "up")
                e.Type = Kind::Up;
            else if (kind == "pause")
                e.Type = Kind::Pause;
            else
                return fail("unknown kind \"" + kind + "\" (" +
                            (version >= 2 ? "down, move, up, pause, key or text" : "down, move, up or pause") + ")");
            // Infinite and NaN coordinates are refused even where they parse as numbers.
            if (!Number::TryParse(w[2], e.Position.x) || !Number::TryParse(w[3], e.Position.y) ||
                !std::isfinite(e.Position.x) || !std::isfinite(e.Position.y))
                return fail("bad position \"" + w[2] + " " + w[3] + "\"");
            if (!Number::TryParse(w[4], e.Pointer) || e.Pointer < 0) return fail("bad pointer id \"" + w[4] + "\"");
        }
        // Equal frames are fine and keep file order, but going backwards is not: LastFrame takes
        // the final event as the latest.
        if (!rec.m_Events.empty() && e.Frame < rec.m_Events.back().Frame)
            return fail("frame " + w[0] + " comes after frame " + std::to_string(rec.m_Events.back().Frame));
        rec.m_Events.push_back(std::move(e));
    }
    if (!sawHeader) {
        number = 1;
        return fail("empty replay file");
    }
    return rec;
}

std::optional<InputRecording> InputRecording::Load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot open: " + std::strerror(errno);
        return std::nullopt;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return Parse(ss.str(), path, error);
}

bool InputRecording::Save(const std::string& path, std::string& error) const {
    // The temporary file sits beside the target, which keeps the rename within one directory.
    // Until that rename, an existing recording at the path is untouched.
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << ToText();
        // Flushing here brings out buffered write errors before the rename, and also catches a
        // failed open. The enclosing block then closes the file before it is renamed.
        if (!out.flush()) {
            error = temp + ": cannot write: " + std::strerror(errno);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        error = path + ": cannot replace: " + ec.message();
        return false;
    }
    return true;
}

}  // namespace Engine
