#pragma once

#include "app/AppOptions.h"

/// Sets up the engine and the game from the options and runs them, in a window or headless.
/// Returns the process exit code: 0 done, 1 start-up failed.
int RunGame(const AppOptions& options, const char* argv0);
