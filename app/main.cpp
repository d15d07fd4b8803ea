/*
 * Reads the command line and runs one of three things: the level check, the gallery or, without a
 * subcommand, the game. Options are bound to local variables that the parse fills; conditions
 * spanning several options are tested right after it, and only then does the chosen run start. The
 * exit code is 2 for a bad command line or a missing resources folder of the check, 1 for an
 * exception that escapes a run, and otherwise the run's own result.
 */
#include "app/AppOptions.h"
#include "app/GameApp.h"
#include "app/gallery/GalleryApp.h"
#include "tools/LevelCheck.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <unistd.h>

namespace {

// Used for the game and for the gallery, each with its own options. CLI11 takes a non-empty string
// from a validator as an error, so a build without the panel refuses the flag with this message
// instead of ignoring it.
void AddDebugPanelFlag(CLI::App& app, AppOptions& opt) {
    CLI::Option* flag = app.add_flag("--debug-panel", opt.DebugPanel,
                                     "Debug commands: hold the top-right corner for 2 s (development builds)");
#ifndef TUMBLEPOT_DEBUG_PANEL
    flag->check([](const std::string&) { return std::string("this build has no debug panel (a development build has)"); });
#else
    (void)flag;
#endif
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Tumblepot: aim, launch, rebound, split and pot."};
    app.set_version_flag("--version", std::string("tumblepot ") + TUMBLEPOT_VERSION);
    AppOptions opt;
    app.add_flag("--headless", opt.Headless, "Run without a window");
    // Zero passes this check, but not together with --screenshot, which is tested after the parse.
    app.add_option("--frames", opt.Frames, "Run this many frames, then exit")->check(CLI::NonNegativeNumber);
    app.add_flag("--verbose", opt.Verbose, "Show the start-up order, timings and the game's own log");
    app.add_option("--resources", opt.Resources, "Folder of the game's resources (default: ./resources)");
    app.add_option("--data-dir", opt.DataDir, "Folder for stored progress (default: $XDG_DATA_HOME/tumblepot)");
    app.add_option("--screenshot", opt.Screenshot, "Save the last frame as a PNG (needs --frames and a window)");
    app.add_option("--record", opt.Record, "Write the run's pointer input to FILE (a replay file)");
    app.add_option("--replay", opt.Replay, "Play the pointer input of FILE instead of the window's")
        ->check(CLI::ExistingFile);
    app.add_option("--trace", opt.Trace, "Write a trace of play to FILE: one JSON line per logic frame");
    app.add_option("--level", opt.Level, "Play this level instead of the stored next one")->check(CLI::PositiveNumber);
    app.add_flag("--autoplay", opt.Autoplay, "A bot plays with the solver's launches (all levels, or --level N)");
    AddDebugPanelFlag(app, opt);
    app.add_flag("--mute", opt.Mute, "Start with the sound off (the sound switch turns it on; its stored state is kept)");

    CLI::App* check = app.add_subcommand("check", "Lint every table and template, then solve every level and verify its stars");
    Tools::LevelCheck::Options checkOpt;
    // Kept apart from checkOpt because ResourcesFolder turns it into the final folder after the
    // parse.
    std::string checkResources;
    check->add_option("--resources", checkResources, "Folder of the game's resources (default: ./resources)");
    check->add_option("--level", checkOpt.Levels, "Solve only these levels (repeatable)")->check(CLI::PositiveNumber);
    check->add_flag("--lint-only", checkOpt.LintOnly, "Only lint the tables and templates");
    check->add_flag("--verbose", checkOpt.Verbose, "Show the game's log while solving");
    check->add_flag("--timings", checkOpt.Timings, "One more line per level: the time of each step, its plays and frames");
    check->add_option("--jobs", checkOpt.Jobs, "Solve in this many processes side by side (default 2)")
        ->check(CLI::Range(1, 64));
    check->add_flag("--difficulty", checkOpt.Difficulty,
                    "Instead of solving, measure how hard each level's first launch is, and whether that rises");
    std::string writeSolutions;
    check->add_option("--write-solutions", writeSolutions,
                      "Write the solutions found to this file, for tests that replay them (solves in this process)");
    // The empty group name hides the option from CLI11's help; it still parses.
    check->add_flag("--worker", checkOpt.Worker, "Internal: solve the given levels for a parent check")->group("");
    CLI::App* gallery = app.add_subcommand("gallery", "Show the libraries' parts working, one scene each");
    // The gallery has options of its own. In `--frames 5 gallery` the number lands in opt, which
    // the gallery never reads; `gallery --frames 5` is the form that reaches it.
    AppOptions galleryOpt;
    std::string galleryScene;
    bool galleryList = false;
    // Without leading dashes this is a positional argument, as in `gallery window-framework`.
    gallery->add_option("scene", galleryScene, "Open this scene (default: the list of scenes)");
    gallery->add_flag("--list", galleryList, "Print the scenes' names and exit");
    gallery->add_flag("--headless", galleryOpt.Headless, "Run without a window");
    gallery->add_option("--frames", galleryOpt.Frames, "Run this many frames, then exit")->check(CLI::NonNegativeNumber);
    gallery->add_option("--screenshot", galleryOpt.Screenshot, "Save the last frame as a PNG (needs --frames and a window)");
    gallery->add_option("--record", galleryOpt.Record, "Write the run's pointer input to FILE (a replay file)");
    gallery->add_option("--replay", galleryOpt.Replay, "Play the pointer input of FILE instead of the window's")
        ->check(CLI::ExistingFile);
    gallery->add_option("--resources", galleryOpt.Resources, "Folder of the game's resources (default: ./resources)");
    gallery->add_option("--data-dir", galleryOpt.DataDir,
                        "Folder for what the scenes store (default: $XDG_DATA_HOME/tumblepot/gallery)");
    gallery->add_flag("--verbose", galleryOpt.Verbose, "Show the log");
    AddDebugPanelFlag(*gallery, galleryOpt);
    try {
        app.parse(argc, argv);
        // A validator sees one option alone, so this combination is tested here. ValidationError
        // is a ParseError, so it leaves through the same catch. Both tests can run every time: the
        // screenshot of a command that was not given stays empty.
        if (!galleryOpt.Screenshot.empty() && (galleryOpt.Headless || galleryOpt.Frames < 1))
            throw CLI::ValidationError("--screenshot", "needs a window and --frames N with N >= 1");
        if (!opt.Screenshot.empty() && (opt.Headless || opt.Frames < 1))
            throw CLI::ValidationError("--screenshot", "needs a window and --frames N with N >= 1");
    } catch (const CLI::ParseError& e) {
        // Requests for help or the version also arrive as ParseError, with code 0. exit prints the
        // text or the message; CLI11's own error codes, such as 105 for a failed validation, are
        // all folded into 2.
        int code = app.exit(e);
        return e.get_exit_code() == 0 ? code : 2;
    }
    try {
        // A subcommand converts to true when it was given on the command line.
        if (*check) {
            checkOpt.Resources = ResourcesFolder(checkResources, argv[0]);
            checkOpt.WriteSolutions = writeSolutions;
            if (!std::filesystem::is_directory(checkOpt.Resources)) {
                std::fprintf(stderr, "tumblepot: the resources folder %s does not exist (see --resources)\n",
                             checkOpt.Resources.string().c_str());
                return 2;
            }
            std::error_code ec;
            // The link leads to the running binary itself, whereas argv[0] may be relative or a
            // bare name found through PATH. With the error code passed in, a failure gives an
            // empty path instead of an exception.
            checkOpt.Executable = std::filesystem::read_symlink("/proc/self/exe", ec);
            // The process id keeps checks that run side by side apart: process 4321 gets
            // tumblepot_check_4321.
            checkOpt.ScratchDir = std::filesystem::temp_directory_path() / ("tumblepot_check_" + std::to_string(::getpid()));
            PrepareLogging(checkOpt.Verbose);
            const int code = Tools::LevelCheck::Run(checkOpt, std::cout);
            // The result is already held in `code`, and the overload with an error code does not
            // throw, so a folder that cannot be deleted does not change the exit code.
            std::filesystem::remove_all(checkOpt.ScratchDir, ec);
            return code;
        }
        // --list wins over a scene name given with it.
        if (*gallery) return galleryList ? ListGallery() : RunGallery(galleryOpt, galleryScene, argv[0]);
        return RunGame(opt, argv[0]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tumblepot: %s\n", e.what());
        return 1;
    }
}
