#pragma once

#include "app/WindowRun.h"

/// The window front end, built apart as the module libtumblepot_window.so beside the
/// executable, so a headless run maps no window, GL or font library. The module binds to
/// the executable's engine, so both sides must come from the same build.
class WindowFrontEnd {
public:
    enum class Result {
        Finished,          ///< the loop ran to its end (the window closed, the frames ran, the game ended)
        NotOpened,         ///< no window or no renderer (said on stderr)
        ScreenshotFailed,  ///< the loop ran, but the screenshot was not written (said on stderr)
    };

    /// Raise when WindowRun or this class changes, so a module of another build is refused.
    static constexpr int InterfaceVersion = 2;
    /// The module's one entry point, with C linkage so it is found by this name.
    static constexpr const char* FactoryName = "TumblepotCreateWindowFrontEnd";
    using Factory = WindowFrontEnd* (*)(int interfaceVersion);

    virtual ~WindowFrontEnd() = default;
    /// Whether a display can be opened at all (no window is made).
    virtual bool DisplayAvailable() const = 0;
    virtual Result Run(const WindowRun& run) = 0;
};
