#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

/// What the page's address asks for (?replay=level1.replay&frames=400&trace=1): the page's
/// script passes each query parameter to main as one `name=value` argument.
struct PageOptions {
    std::string Replay;      ///< a replay file among those preloaded into ReplayFolder
    std::int64_t Frames = -1;  ///< -1: play on (a replay: to its end and a second beyond)
    bool Trace = false;      ///< write a trace of play for the page's script to read
    bool Verbose = false;    ///< the game's own log in the browser's console

    static constexpr std::int64_t MaxFrames = 100'000'000;  ///< over 19 days of play
    static constexpr const char* ReplayFolder = "/replays";
    static constexpr const char* TraceFile = "/tmp/trace.jsonl";

    /// Reads the arguments; nullopt with `error` naming the parameter on anything wrong. A
    /// replay must be a plain file name of ReplayFolder: no folder, no "..", nothing else.
    static std::optional<PageOptions> Parse(const std::vector<std::string>& arguments, std::string& error);
};
