#include "engine/desktop/InputRecording.h"

#include "engine/core/Number.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace Engine {
namespace {

constexpr const char* Header = "tumblepot-replay 1";

const char* KindName(InputRecording::Kind k) {
    switch (k) {
        case InputRecording::Kind::Down: return "down";
        case InputRecording::Kind::Move: return "move";
        case InputRecording::Kind::Up: return "up";
        case InputRecording::Kind::Pause: return "pause";
    }
    return "?";
}

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

}  // namespace

std::vector<InputRecording::Event> InputRecording::At(std::int64_t frame) const {
    std::vector<Event> out;
    for (const Event& e : m_Events)
        if (e.Frame == frame) out.push_back(e);
    return out;
}

std::string InputRecording::ToText() const {
    std::string out = std::string(Header) + "\n# frame kind x y pointer\n";
    for (const Event& e : m_Events)
        out += std::to_string(e.Frame) + " " + KindName(e.Type) + " " + Number::ToString(e.Position.x) + " " +
               Number::ToString(e.Position.y) + " " + std::to_string(e.Pointer) + "\n";
    return out;
}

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
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        auto w = Words(line);
        if (w.empty() || w[0][0] == '#') continue;
        if (!sawHeader) {
            if (line != Header) return fail("not a replay file (the first line must be \"" + std::string(Header) + "\")");
            sawHeader = true;
            continue;
        }
        if (w.size() != 5) return fail("expected \"frame kind x y pointer\", got \"" + line + "\"");
        Event e;
        if (!Number::TryParse(w[0], e.Frame) || e.Frame < 0) return fail("bad frame number \"" + w[0] + "\"");
        if (w[1] == "down")
            e.Type = Kind::Down;
        else if (w[1] == "move")
            e.Type = Kind::Move;
        else if (w[1] == "up")
            e.Type = Kind::Up;
        else if (w[1] == "pause")
            e.Type = Kind::Pause;
        else
            return fail("unknown kind \"" + w[1] + "\" (down, move, up or pause)");
        if (!Number::TryParse(w[2], e.Position.x) || !Number::TryParse(w[3], e.Position.y) ||
            !std::isfinite(e.Position.x) || !std::isfinite(e.Position.y))
            return fail("bad position \"" + w[2] + " " + w[3] + "\"");
        if (!Number::TryParse(w[4], e.Pointer) || e.Pointer < 0) return fail("bad pointer id \"" + w[4] + "\"");
        if (!rec.m_Events.empty() && e.Frame < rec.m_Events.back().Frame)
            return fail("frame " + w[0] + " comes after frame " + std::to_string(rec.m_Events.back().Frame));
        rec.m_Events.push_back(e);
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
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << ToText();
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
