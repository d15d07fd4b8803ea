#pragma once

#include "app/AppOptions.h"

#include <filesystem>
#include <string>

/// Sets up the engine and the game from the options and runs them, in a window or headless.
/// Returns the process exit code: 0 done, 1 start-up failed.
int RunGame(const AppOptions& options, const char* argv0);

/// The resources folder: `given`, else ./resources, else the installed one, else one beside or
/// above the executable.
std::filesystem::path ResourcesFolder(const std::string& given, const char* argv0);

class WindowFrontEnd;

/// What a run starts from: the resources folder and, unless headless, the window front end.
struct RunStart {
    std::filesystem::path Resources;
    WindowFrontEnd* Window = nullptr;
    int Code = 0;  ///< non-zero: the run cannot start (said on stderr); the exit code
};
/// Finds the resources and opens the window front end the options ask for.
RunStart StartRun(const AppOptions& opt, const char* argv0);

/// Console log level for a run: the game's own log too when `verbose`, else errors only.
void PrepareLogging(bool verbose);

/// With `--debug-panel` in a development build: the debug canvas over every scene, with the
/// runtime's commands. Nothing otherwise.
void InstallDebugPanel(const AppOptions& opt);
