#pragma once

#include "app/AppOptions.h"
#include "engine/desktop/InputRecording.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

/// Where input comes from (the window or a replay) and where it is written down. Pointer
/// events go to the event system, the pause key to the main view's pause, editing keys and
/// typed text to the focused text field.
class InputFeed {
public:
    /// Loads the replay of `opt`, if any; false with `error` naming the file and line.
    bool Open(const AppOptions& opt, std::string& error);
    bool Replaying() const { return m_Replay.has_value(); }
    std::int64_t ReplayEnd() const { return m_Replay ? m_Replay->LastFrame() : -1; }

    /// Applies this frame's input (the replay's, else `live`) before the frame runs.
    void Apply(std::int64_t frame, const std::vector<Engine::InputRecording::Event>& live);
    /// Writes what was applied to the record file, if one was asked for.
    bool Finish(std::string& error);

private:
    std::optional<Engine::InputRecording> m_Replay;
    Engine::InputRecording m_Recorded;
    std::string m_RecordPath;
};
