#pragma once

#include "engine/core/Vec2.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

/// Pointer input per frame, as a small text file a run can be replayed from:
///
///     tumblepot-replay 1
///     # frame kind x y pointer
///     12 down 360 200 0
///     13 move 362.5 210 0
///     20 up 362.5 210 0
///
/// Frames count from 0; x and y are logical screen points (origin bottom-left); kind is
/// down, move, up, or pause (the pause key; x, y and pointer are 0). Lines starting with '#' and empty lines are ignored. Events of one
/// frame are applied in file order before that frame runs.
class InputRecording {
public:
    enum class Kind { Down, Move, Up, Pause };
    struct Event {
        std::int64_t Frame = 0;
        Kind Type = Kind::Down;
        Vec2 Position;
        int Pointer = 0;
        bool operator==(const Event&) const = default;
    };

    void Add(Event e) { m_Events.push_back(e); }
    const std::vector<Event>& Events() const { return m_Events; }
    /// The events of `frame`, in order.
    std::vector<Event> At(std::int64_t frame) const;
    std::int64_t LastFrame() const { return m_Events.empty() ? -1 : m_Events.back().Frame; }

    std::string ToText() const;
    /// Parses a recording; on failure gives none and `error` names the source and line.
    static std::optional<InputRecording> Parse(const std::string& text, const std::string& source, std::string& error);
    static std::optional<InputRecording> Load(const std::string& path, std::string& error);
    /// Written atomically (temp file + rename); false with `error` on failure.
    bool Save(const std::string& path, std::string& error) const;

private:
    std::vector<Event> m_Events;
};

}  // namespace Engine
