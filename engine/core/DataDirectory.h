#pragma once

#include <filesystem>

namespace Engine {

/// The folder where the game keeps what it writes (stored settings, saved data).
/// Default: $XDG_DATA_HOME/tumblepot, else $HOME/.local/share/tumblepot. Thread-safe.
class DataDirectory {
public:
    /// The folder, created (with its parents) if missing; a failure to create it is logged
    /// and the path is still returned, so the write that follows reports its own error.
    static std::filesystem::path Get();

    /// Overrides the folder (the app's --data-dir). A relative path is taken from the current
    /// folder now. Throws ArgumentError for an empty path.
    static void Set(const std::filesystem::path& path);

    /// The folder the environment names, ignoring any override; a relative XDG_DATA_HOME is
    /// ignored, as the XDG rules say.
    static std::filesystem::path Default();
};

}  // namespace Engine
