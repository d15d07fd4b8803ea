#pragma once

#include "app/WindowFrontEnd.h"

#include <filesystem>
#include <string>

/// Finds and loads the window front end. Only the folder of the running executable is
/// searched (read from /proc/self/exe): never the current folder or a path from the
/// environment, so no other program's library is ever taken for ours.
class WindowModule {
public:
    static constexpr const char* FileName = "libtumblepot_window.so";

    /// FileName beside the running executable; empty when the executable cannot be found.
    static std::filesystem::path BesideExecutable();
    /// The front end of the module `file`, loaded once and kept for the life of the process;
    /// nullptr with `error` naming the file when it is missing, does not load or does not fit.
    static WindowFrontEnd* Load(const std::filesystem::path& file, std::string& error);
    /// The front end beside the executable, when a display can be opened; nullptr with `error`
    /// saying what is missing (and that --headless runs without a window) otherwise.
    static WindowFrontEnd* OpenForDisplay(std::string& error);
};
