#pragma once

#include <string>

/// What the command line asked for.
struct AppOptions {
    bool Headless = false;
    int Frames = -1;  ///< -1: until the window closes (headless: a default run)
    bool Verbose = false;
    std::string Resources;
    std::string DataDir;
    std::string Screenshot;
    std::string Record;  ///< write the pointer input of the run here
    std::string Replay;  ///< feed the pointer input from here instead of the window
    std::string Trace;   ///< write a trace of play here, one JSON line per logic frame
    int Level = 0;       ///< 0: the stored next level; else play this level
    bool Autoplay = false;  ///< a bot plays with the solver's launches
    bool DebugPanel = false;  ///< the debug command panel over every scene (development builds)
    bool Mute = false;      ///< start with the sound off; the stored switch stays as it is
};
