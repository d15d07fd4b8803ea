/*
 * Runs the gallery from start-up to exit code, either through the window front end or in a plain
 * headless loop. Both drive the same step: the navigator switches pages, the feed applies input,
 * then the runtime ticks by a fixed delta. A failed page switch sets a flag shared by the step,
 * the window's Over callback and the headless loop, which ends the run.
 */
#include "app/gallery/GalleryApp.h"

#include "app/GameApp.h"
#include "app/InputFeed.h"
#include "app/WindowFrontEnd.h"
#include "app/gallery/GalleryNavigator.h"
#include "app/gallery/GalleryScene.h"

#include "engine/core/DataDirectory.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SaveWriter.h"
#include "engine/core/StoredSettings.h"
#include "engine/desktop/FramePacer.h"
#include "game/core/GameTypes.h"

#include <cstdio>
#include <filesystem>

namespace {

constexpr float GalleryFrameDelta = static_cast<float>(Engine::FramePacer::DefaultStep);
constexpr int GalleryHeadlessFrames = 120;

}  // namespace

int ListGallery() {
    for (const Gallery::Scene& s : Gallery::BuiltIn().All()) std::printf("%-16s %s\n", s.Name.c_str(), s.Title.c_str());
    return 0;
}

int RunGallery(const AppOptions& opt, const std::string& scene, const char* argv0) {
    const auto started = std::chrono::steady_clock::now();
    Engine::Log::SetConsoleLevel(opt.Verbose ? Engine::LogLevel::Info : Engine::LogLevel::Error);
    const Gallery::Catalog& catalog = Gallery::BuiltIn();
    // Checked before anything is started, so a mistyped name costs no window or data folder; an
    // empty name means the list.
    if (!scene.empty() && !catalog.Find(scene)) {
        std::fprintf(stderr, "tumblepot: gallery: no scene '%s' (tumblepot gallery --list names them)\n", scene.c_str());
        return 2;
    }
    const RunStart start = StartRun(opt, argv0);
    if (start.Code) return start.Code;
    WindowFrontEnd* window = start.Window;
    InputFeed feed;
    std::string error;
    if (!feed.Open(opt, error)) {
        std::fprintf(stderr, "tumblepot: %s\n", error.c_str());
        return 2;
    }
    Engine::Resources::SetRoot(start.Resources);
    // What the scenes store stays apart from the player's progress.
    const std::filesystem::path data =
        opt.DataDir.empty() ? Engine::DataDirectory::Default() / "gallery" : std::filesystem::path(opt.DataDir);
    // Both folders are set before the runtime and the scenes exist, so nothing those store can go
    // to the earlier place.
    Engine::DataDirectory::Set(data);
    Engine::StoredSettings::SetDataDirectory(data);

    RegisterGameTypes();
    Engine::Runtime runtime;
    if (!Engine::Layers::Load()) return 1;
    Gallery::Navigator nav(catalog, opt.Headless);
    nav.Show(scene);
    InstallDebugPanel(opt);
    bool failed = false;
    // The page switch comes first, so a click handled in the tick of frame 7 shows its page from
    // frame 8.
    auto step = [&](std::int64_t frame, const std::vector<Engine::InputRecording::Event>& input) {
        if (!nav.Apply(runtime)) failed = true;
        feed.Apply(frame, input);
        runtime.Tick(GalleryFrameDelta);
    };
    int code = 0;
    if (window) {
        WindowRun run;
        run.Options = &opt;
        run.Title = "Tumblepot gallery";
        run.Started = started;
        run.Over = [&] { return failed; };
        run.Step = step;
        const WindowFrontEnd::Result result = window->Run(run);
        code = result == WindowFrontEnd::Result::Finished ? 0 : 1;
    } else {
        // An explicit count wins, and --frames 0 runs none; otherwise a replay ending at 200 gives
        // 260 frames, and with neither the default applies.
        const std::int64_t frames = opt.Frames >= 0 ? opt.Frames
                                    : feed.Replaying() ? feed.ReplayEnd() + 60
                                                       : GalleryHeadlessFrames;
        std::int64_t ran = 0;
        for (; ran < frames && !failed; ++ran) step(ran, {});
        if (!failed)
            std::printf("tumblepot: gallery: ran %lld frames, showing %s\n", static_cast<long long>(ran),
                        nav.Shown().empty() ? "the list" : nav.Shown().c_str());
    }
    // Finish runs however the loop ended, and its failure alone turns a good exit code into 1.
    if (!feed.Finish(error)) {
        std::fprintf(stderr, "tumblepot: %s\n", error.c_str());
        code = 1;
    }
    Engine::StoredSettings::Instance().Save();
    Engine::SaveWriter::Instance().Flush();
    // The flag overrides `code`, because a loop stopped through Over may still report Finished.
    return failed ? 1 : code;
}
