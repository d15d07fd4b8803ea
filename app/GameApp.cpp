#include "app/GameApp.h"

#include "engine/core/DataDirectory.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/desktop/DesktopWindow.h"
#include "engine/desktop/GlRenderer.h"
#include "engine/desktop/Letterbox.h"
#include "engine/desktop/Screenshot.h"
#include "engine/render/Screen.h"
#include "game/core/AppMain.h"
#include "game/core/GameDebug.h"
#include "game/core/GameTypes.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>

namespace {

// Every frame advances the game by the same step, in a window too, so a recorded run
// replays exactly; the window's vsync paces it.
constexpr float FrameDelta = 1.0f / 60.0f;
constexpr int DefaultHeadlessFrames = 600;

std::filesystem::path DefaultResources(const char* argv0) {
    if (std::filesystem::is_directory("resources")) return "resources";
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::canonical(argv0, ec);
    for (std::filesystem::path p = exe.parent_path(); !ec && !p.empty() && p != p.root_path(); p = p.parent_path())
        if (std::filesystem::is_directory(p / "resources" / "Scenes")) return p / "resources";
    return "resources";
}

int RunHeadless(Engine::Runtime& runtime, const AppOptions& opt, const std::optional<std::string>& failure) {
    const int frames = opt.Frames >= 0 ? opt.Frames : DefaultHeadlessFrames;
    int ran = 0;
    for (; ran < frames && !failure; ++ran) runtime.Tick(FrameDelta);
    if (failure) return 1;
    std::printf("tumblepot: ran %d frames (%.2f s of game time)\n", ran, runtime.GetTime().TimeSinceStart());
    return 0;
}

int RunWindow(Engine::Runtime& runtime, const AppOptions& opt, const std::optional<std::string>& failure,
              std::chrono::steady_clock::time_point started) {
    const Engine::Vec2 logical{static_cast<float>(Engine::Screen::DefaultWidth),
                               static_cast<float>(Engine::Screen::DefaultHeight)};
    Engine::DesktopWindow window;
    std::string error;
    if (!window.Open("Tumblepot", logical, error)) {
        std::fprintf(stderr, "tumblepot: %s\n", error.c_str());
        return 1;
    }
    Engine::GlRenderer renderer;
    if (!renderer.Init(error)) {
        std::fprintf(stderr, "tumblepot: %s\n", error.c_str());
        return 1;
    }
    Engine::Screen::SetSize(static_cast<int>(logical.x), static_cast<int>(logical.y));
    bool quit = false;
    for (int frame = 0; !quit && !failure && (opt.Frames < 0 || frame < opt.Frames); ++frame) {
        for (const Engine::WindowEvent& e : window.Poll())
            if (e.Type == Engine::WindowEvent::Kind::Quit) quit = true;
        runtime.Tick(FrameDelta);
        Engine::Vec2 drawable = window.DrawableSize();
        Engine::Letterbox box = Engine::Letterbox::Fit(logical, drawable);
        renderer.Render(drawable, box.Viewport);
        if (frame == 0) {
            auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
            Engine::Log::Infof("first frame drawn {:.0f} ms after start", ms);
        }
        const bool last = opt.Frames >= 0 && frame + 1 == opt.Frames;
        if (last && !opt.Screenshot.empty()) {
            Engine::Rect v = box.Viewport;
            auto img = Engine::Screenshot::Capture(static_cast<int>(v.x), static_cast<int>(v.y),
                                                   static_cast<int>(v.width), static_cast<int>(v.height));
            if (!Engine::Screenshot::WritePng(img, opt.Screenshot)) return 1;
            std::printf("tumblepot: screenshot %s (%dx%d)\n", opt.Screenshot.c_str(), img.Width, img.Height);
        }
        window.Present();
    }
    return failure ? 1 : 0;
}

}  // namespace

int RunGame(const AppOptions& opt, const char* argv0) {
    const auto started = std::chrono::steady_clock::now();
    if (opt.Verbose) {
        Engine::Log::SetConsoleLevel(Engine::LogLevel::Info);
        Common::GameDebug::SetEnabled(true);
    }
    std::filesystem::path resources = opt.Resources.empty() ? DefaultResources(argv0) : std::filesystem::path(opt.Resources);
    if (!std::filesystem::is_directory(resources)) {
        std::fprintf(stderr, "tumblepot: the resources folder %s does not exist (see --resources)\n",
                     resources.string().c_str());
        return 2;
    }
    if (!opt.Headless && !Engine::DesktopWindow::DisplayAvailable()) {
        std::fprintf(stderr, "tumblepot: no display found; run with --headless to play without a window\n");
        return 1;
    }
    Engine::Resources::SetRoot(resources);
    if (!opt.DataDir.empty()) Engine::DataDirectory::Set(opt.DataDir);

    RegisterGameTypes();
    Engine::Runtime runtime;
    if (!Engine::Layers::Load()) return 1;
    std::optional<std::string> failure;
    AppMain::SetOnStartupFailed([&](const std::string& why) {
        failure = why;
        std::fprintf(stderr, "tumblepot: start-up failed: %s\n", why.c_str());
    });
    if (!runtime.LoadScene("Scenes/Main")) return 1;
    return opt.Headless ? RunHeadless(runtime, opt, failure) : RunWindow(runtime, opt, failure, started);
}
