#pragma once

#include "engine/core/Vec2.h"
#include "engine/ui/EventSystem.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

/// Input per frame, as a small text file a run can be replayed from:
///
///     tumblepot-replay 2
///     # frame kind x y pointer | frame key name | frame text "typed"
///     12 down 360 200 0
///     13 move 362.5 210 0
///     20 up 362.5 210 0
///     31 key backspace
///     32 text "3"
///
/// Frames count from 0; x and y are logical screen points (origin bottom-left); kind is
/// down, move, up, pause (the pause key; x, y and pointer are 0), key (backspace, return or
/// escape, for the focused text field) or text (UTF-8 in double quotes, with \" \\ \n \r \t
/// for a quote, a backslash and the control characters). Version 1 files, which have pointer
/// and pause lines only, still read. Lines starting with '#' and empty lines are ignored.
/// Events of one frame are applied in file order before that frame runs.
class InputRecording {
public:
    enum class Kind { Down, Move, Up, Pause, Key, Text };
    using Key = EventSystem::Key;
    struct Event {
        std::int64_t Frame = 0;
        Kind Type = Kind::Down;
        Vec2 Position;
        int Pointer = 0;
        Key KeyCode = Key::Backspace;  ///< of a key event
        std::string Text{};            ///< of a text event
        bool operator==(const Event&) const = default;

        static Event Pointed(std::int64_t frame, Kind kind, Vec2 position, int pointer) {
            return {frame, kind, position, pointer, Key::Backspace, {}};
        }
        static Event Pressed(std::int64_t frame, Key key) { return {frame, Kind::Key, {}, 0, key, {}}; }
        static Event Typed(std::int64_t frame, std::string text) {
            return {frame, Kind::Text, {}, 0, Key::Backspace, std::move(text)};
        }
    };
    static constexpr int Version = 2;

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
