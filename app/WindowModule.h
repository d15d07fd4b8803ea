#pragma once

#include "app/WindowFrontEnd.h"

#include <filesystem>
#include <string>

/// Finds and loads the window front end. Only the folder of the running executable (and the
/// installed layout's library folder beside it) is searched (read from /proc/self/exe): never the current folder or a path from the
/// environment, so no other program's library is ever taken for ours.
class WindowModule {
public:
    static constexpr const char* FileName = "libtumblepot_window.so";

    /// The module of the running executable: FileName beside it (a build tree), else in
    /// ../lib/tumblepot/ from its folder (an installed game), else the path beside it (so a
    /// missing module is named there); empty when the executable cannot be found.
    static std::filesystem::path Locate();
    /// The front end of the module `file`, loaded once and kept for the life of the process;
    /// nullptr with `error` naming the file when it is missing, does not load or does not fit.
    static WindowFrontEnd* Load(const std::filesystem::path& file, std::string& error);
    /// The front end beside the executable, when a display can be opened; nullptr with `error`
    /// saying what is missing (and that --headless runs without a window) otherwise.
    static WindowFrontEnd* OpenForDisplay(std::string& error);
};
