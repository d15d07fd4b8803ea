#pragma once

#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Engine {
class Runtime;
}

/// A trace of play: one JSON object per line per logic frame, with the frame, the game
/// time, the game state, every live ball (physics positions and velocities on the table
/// plane), the aiming path while it is shown, and what happened in the frame (launch,
/// rebound with the collider's name, split, pot, complete, fail). It only reads the game:
/// a traced run plays exactly as one that is not.
class PlayTrace {
public:
    PlayTrace();
    ~PlayTrace();
    PlayTrace(const PlayTrace&) = delete;
    PlayTrace& operator=(const PlayTrace&) = delete;

    /// Starts writing to `path` (replacing it); false with `error` naming the file.
    bool Open(const std::string& path, std::string& error);
    bool IsOpen() const { return m_Out.is_open(); }
    /// After logic frame `frame` (counted from 0, as replays count) ran: its line.
    void Frame(Engine::Runtime& runtime, std::int64_t frame);
    /// Flushes and closes; false with `error` when a line could not be written.
    bool Close(std::string& error);

    /// Registers the probe it puts on balls, so that a ball's copy (a split) keeps one; after
    /// the engine's types.
    static void RegisterTypes();

    /// A collision a probe heard during the frame: the ball and the other collider's object.
    struct Contact {
        std::uint32_t Ball = 0;
        std::string Other;
    };

private:
    struct BallState {
        std::set<std::uint32_t> Splits;  ///< split blocks it has passed
        bool Seen = false;               ///< in the last frame's line
    };

    std::ofstream m_Out;
    std::string m_Path;
    std::map<std::uint32_t, BallState> m_Balls;
    std::set<std::uint32_t> m_FilledHoles;
    bool m_WasComplete = false;
    bool m_WasResultPending = false;
};
