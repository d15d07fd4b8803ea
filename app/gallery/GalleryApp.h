#pragma once

#include "app/AppOptions.h"

#include <string>

/// `tumblepot gallery [NAME]`: the library parts shown working, one scene each. Without a
/// name it opens the list of scenes; with one, that scene (its Back button leads to the list).
/// The run options are the game's (window or --headless, --frames, --screenshot, --replay,
/// --record, --data-dir, --resources, --verbose). Returns the exit code.
int RunGallery(const AppOptions& opt, const std::string& scene, const char* argv0);

/// Prints every scene's name and title, one a line.
int ListGallery();
