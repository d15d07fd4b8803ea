#include "app/AppOptions.h"
#include "app/GameApp.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    CLI::App app{"Tumblepot: aim, launch, rebound, split and pot."};
    app.set_version_flag("--version", std::string("tumblepot ") + TUMBLEPOT_VERSION);
    AppOptions opt;
    app.add_flag("--headless", opt.Headless, "Run without a window");
    app.add_option("--frames", opt.Frames, "Run this many frames, then exit")->check(CLI::NonNegativeNumber);
    app.add_flag("--verbose", opt.Verbose, "Show the start-up order, timings and the game's own log");
    app.add_option("--resources", opt.Resources, "Folder of the game's resources (default: ./resources)");
    app.add_option("--data-dir", opt.DataDir, "Folder for stored progress (default: $XDG_DATA_HOME/tumblepot)");
    app.add_option("--screenshot", opt.Screenshot, "Save the last frame as a PNG (needs --frames and a window)");
    app.add_option("--record", opt.Record, "Write the run's pointer input to FILE (a replay file)");
    app.add_option("--replay", opt.Replay, "Play the pointer input of FILE instead of the window's")
        ->check(CLI::ExistingFile);
    try {
        app.parse(argc, argv);
        if (!opt.Screenshot.empty() && (opt.Headless || opt.Frames < 1))
            throw CLI::ValidationError("--screenshot", "needs a window and --frames N with N >= 1");
    } catch (const CLI::ParseError& e) {
        int code = app.exit(e);
        return e.get_exit_code() == 0 ? code : 2;
    }
    try {
        return RunGame(opt, argv[0]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tumblepot: %s\n", e.what());
        return 1;
    }
}
