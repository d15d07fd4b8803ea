#include "engine/core/DataDirectory.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "game/core/AppMain.h"
#include "game/core/GameDebug.h"
#include "game/core/GameTypes.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

namespace {

struct Options {
    bool headless = false;
    int frames = -1;
    bool verbose = false;
    std::string resources;
    std::string dataDir;
};

constexpr float HeadlessFrameDelta = 1.0f / 60.0f;
constexpr int DefaultHeadlessFrames = 600;

std::filesystem::path DefaultResources(const char* argv0) {
    // Next to the working folder first, then beside the source tree the binary came from.
    if (std::filesystem::is_directory("resources")) return "resources";
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::canonical(argv0, ec);
    for (std::filesystem::path p = exe.parent_path(); !ec && !p.empty() && p != p.root_path(); p = p.parent_path())
        if (std::filesystem::is_directory(p / "resources" / "Scenes")) return p / "resources";
    return "resources";
}

int Run(const Options& opt, const char* argv0) {
    if (opt.verbose) {
        Engine::Log::SetConsoleLevel(Engine::LogLevel::Info);
        Common::GameDebug::SetEnabled(true);
    }
    std::filesystem::path resources = opt.resources.empty() ? DefaultResources(argv0) : std::filesystem::path(opt.resources);
    if (!std::filesystem::is_directory(resources)) {
        std::fprintf(stderr, "tumblepot: the resources folder %s does not exist (see --resources)\n", resources.string().c_str());
        return 2;
    }
    Engine::Resources::SetRoot(resources);
    if (!opt.dataDir.empty()) Engine::DataDirectory::Set(opt.dataDir);

    RegisterGameTypes();
    Engine::Runtime runtime;
    if (!Engine::Layers::Load()) return 1;

    std::optional<std::string> startupFailure;
    AppMain::SetOnStartupFailed([&](const std::string& why) { startupFailure = why; });
    if (!runtime.LoadScene("Scenes/Main")) return 1;

    if (!opt.headless)
        std::fprintf(stderr, "tumblepot: the window is not part of this build yet; running headless\n");
    const int frames = opt.frames >= 0 ? opt.frames : DefaultHeadlessFrames;
    for (int i = 0; i < frames && !startupFailure; ++i) runtime.Tick(HeadlessFrameDelta);
    if (startupFailure) {
        std::fprintf(stderr, "tumblepot: start-up failed: %s\n", startupFailure->c_str());
        return 1;
    }
    std::printf("tumblepot: ran %d frames (%.2f s of game time)\n", frames, runtime.GetTime().TimeSinceStart());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Tumblepot: aim, launch, rebound, split and pot."};
    app.set_version_flag("--version", std::string("tumblepot ") + TUMBLEPOT_VERSION);
    Options opt;
    app.add_flag("--headless", opt.headless, "Run without a window");
    app.add_option("--frames", opt.frames, "Run this many frames, then exit")->check(CLI::NonNegativeNumber);
    app.add_flag("--verbose", opt.verbose, "Show the start-up order and the game's own log");
    app.add_option("--resources", opt.resources, "Folder of the game's resources (default: ./resources)");
    app.add_option("--data-dir", opt.dataDir, "Folder for stored progress (default: $XDG_DATA_HOME/tumblepot)");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        int code = app.exit(e);
        return e.get_exit_code() == 0 ? code : 2;
    }
    try {
        return Run(opt, argv[0]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tumblepot: %s\n", e.what());
        return 1;
    }
}
