#pragma once

#include "app/AppOptions.h"
#include "engine/desktop/InputRecording.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

/// What the game hands the window front end for one run: the options, and the game's side
/// of each logic frame. The front end owns the window, the drawing and the pacing.
struct WindowRun {
    const AppOptions* Options = nullptr;
    const char* Title = "Tumblepot";  ///< the window's title
    std::chrono::steady_clock::time_point Started;
    /// True once the game ends the run itself (a failed start-up, the bot done).
    std::function<bool()> Over;
    /// The window lost focus, was minimised or hidden: the application is in the background.
    std::function<void()> Background;
    /// Runs logic frame `frame` with the window input gathered for it.
    std::function<void(std::int64_t frame, const std::vector<Engine::InputRecording::Event>& input)> Step;
};
