#include "app/GameApp.h"

#include "app/FrameStats.h"
#include "app/InputFeed.h"
#include "app/PlayTrace.h"
#include "app/WindowModule.h"

#include "engine/core/DataDirectory.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SaveWriter.h"
#include "engine/core/StoredSettings.h"
#include "engine/desktop/FramePacer.h"
#include "engine/desktop/InputRecording.h"
#include "engine/ui/EventSystem.h"
#include "app/AppLifecycle.h"
#include "framework/engine/AppCallBack.h"
#ifdef TUMBLEPOT_DEBUG_PANEL
#include "engine/core/SceneObject.h"
#include "framework/debug/DebugOverlay.h"
#include "framework/debug/DebugTypes.h"
#include "framework/debug/RuntimeCommander.h"
#endif
#include "game/core/AppMain.h"
#include "game/core/ConstData.h"
#include "game/core/GameDebug.h"
#include "game/core/GameTypes.h"
#include "game/gameplay/GameSoundCtrl.h"
#include "game/ui/GameEnterView.h"
#include "game/ui/GameServicesWiring.h"
#include "game/ui/UIManager.h"
#include "tools/AutoPlayer.h"
#include "tools/LevelRunner.h"
#include "tools/LevelSolver.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Every logic frame advances the game by the same step, in a window too, so a recorded run
// replays exactly; the window runs as many of them as real time asks for (FramePacer).
constexpr float FrameDelta = static_cast<float>(Engine::FramePacer::DefaultStep);
constexpr int DefaultHeadlessFrames = 600;
constexpr std::int64_t AutoplayFrameLimit = 60LL * 60 * 60;

bool HoldsResources(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::is_regular_file(p / "Scenes" / "Main.json", ec);
}

/// ./resources (a source tree), else the installed resources in ../share/tumblepot/ from the
/// program's folder, else a resources folder beside the program or above it (a build tree).
/// The program is found through /proc/self/exe, so a game started from the PATH finds its own.
std::filesystem::path DefaultResources(const char* argv0) {
    if (HoldsResources("resources")) return "resources";
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) exe = std::filesystem::canonical(argv0, ec);
    if (ec) return "resources";
    const std::filesystem::path installed = exe.parent_path().parent_path() / "share" / "tumblepot" / "resources";
    if (HoldsResources(installed)) return installed;
    for (std::filesystem::path p = exe.parent_path(); !p.empty() && p != p.root_path(); p = p.parent_path())
        if (HoldsResources(p / "resources")) return p / "resources";
    return "resources";
}

/// What runs beside the player each frame: the autoplay bot, and the level pick of --level.
class Driver {
public:
    void SetBot(std::unique_ptr<Tools::AutoPlayer> bot) { m_Bot = std::move(bot); }
    Tools::AutoPlayer* Bot() const { return m_Bot.get(); }
    bool Done() const { return m_Bot && m_Bot->Finished(); }

    /// The enter view starts from the stored next level, so it is set to `level` before
    /// start-up; with `restore`, the stored value goes back once the view has read it (or at
    /// quit, if it never opened), and a run of another level keeps the player's progress: a
    /// win there stores the larger of that progress and the level after it.
    void PresetLevel(int level, bool restore) {
        auto& settings = Engine::StoredSettings::Instance();
        if (restore) m_Saved = settings.GetWholeNumber(ConstData::StageID);
        m_Restore = restore;
        settings.SetInt(ConstData::StageID, level);
    }

    /// Puts the player's progress back, if the preset still stands in its place.
    void RestoreProgress() {
        if (!m_Restore) return;
        auto& settings = Engine::StoredSettings::Instance();
        if (m_Saved) settings.SetInt(ConstData::StageID, *m_Saved);
        else settings.DeleteKey(ConstData::StageID);
        m_Restore = false;
    }

    void Step(Engine::Runtime& runtime) {
        if (m_Restore && UI::UIManager::Instance().IsOpen(UIViewFlag::ui_game_enter)) RestoreProgress();
        if (m_Bot) m_Bot->Step(runtime);
    }

private:
    std::unique_ptr<Tools::AutoPlayer> m_Bot;
    bool m_Restore = false;
    std::optional<int> m_Saved;  // the player's progress, none when there was none
};

/// Writes the record file and closes the trace; false (said on stderr) when either fails.
bool FinishOutputs(InputFeed& feed, PlayTrace& trace) {
    std::string error;
    bool ok = true;
    if (!feed.Finish(error)) {
        std::fprintf(stderr, "tumblepot: %s\n", error.c_str());
        ok = false;
    }
    if (!trace.Close(error)) {
        std::fprintf(stderr, "tumblepot: %s\n", error.c_str());
        ok = false;
    }
    return ok;
}

long PeakResidentKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

/// Solves the levels the autoplay will play, before the game starts (the solver runs games of its own).
std::optional<std::vector<Tools::AutoPlayer::Entry>> SolveForAutoplay(const AppOptions& opt,
                                                                     const std::filesystem::path& resources,
                                                                     const std::filesystem::path& scratch) {
    if (!Tools::LevelRunner::Prepare(resources, scratch)) return std::nullopt;
    std::string why;
    auto levels = Tools::LevelRunner::Levels(why);
    if (!levels) {
        std::fprintf(stderr, "tumblepot: the tables do not load: %s\n", why.c_str());
        return std::nullopt;
    }
    std::vector<Tools::AutoPlayer::Entry> entries;
    for (const Tools::LevelInfo& level : *levels) {
        if (opt.Level > 0 && level.Id != static_cast<uint32_t>(opt.Level)) continue;
        if (!level.Fault.empty()) {
            // The bot still visits it, so the results list it as not playable.
            std::fprintf(stderr, "tumblepot: level %u cannot be played: %s\n", level.Id, level.Fault.c_str());
            entries.push_back({level.Id, {}});
            continue;
        }
        const Tools::Solution s = Tools::LevelSolver::Solve(level.Id, level.LauncherCnt);
        if (!s.Solved && !s.Error.empty())
            std::fprintf(stderr, "tumblepot: level %u: %s\n", level.Id, s.Error.c_str());
        else if (!s.Solved)
            std::fprintf(stderr, "tumblepot: level %u: the solver found no solution; the bot plays its best try\n", level.Id);
        entries.push_back({level.Id, s.Launches});
    }
    if (entries.empty()) {
        std::fprintf(stderr, "tumblepot: --level %d: no such level\n", opt.Level);
        return std::nullopt;
    }
    return entries;
}

int PrintAutoplay(const Tools::AutoPlayer& bot, const AppOptions& opt) {
    int failed = 0;
    for (std::size_t i = 0; i < bot.Outcomes().size(); ++i) {
        const Tools::PlayOutcome& o = bot.Outcomes()[i];
        if (!o.Error.empty()) {
            std::printf("level %u: error: %s\n", o.Level, o.Error.c_str());
            ++failed;
            continue;
        }
        failed += !o.Complete;
        // A run cut short by --frames has no result yet.
        const char* how = o.Complete ? "complete" : o.ResultShown ? "failed" : "unfinished";
        std::printf("level %u: %s, %d star%s, %d launch%s used, %d left\n", o.Level, how, o.Stars,
                    o.Stars == 1 ? "" : "s", o.LaunchesUsed, o.LaunchesUsed == 1 ? "" : "es", o.LaunchesLeft);
    }
    if (opt.Verbose) std::printf("peak resident memory: %.1f MiB\n", static_cast<double>(PeakResidentKiB()) / 1024.0);
    return failed ? 1 : 0;
}

int RunHeadless(Engine::Runtime& runtime, const AppOptions& opt, const std::optional<std::string>& failure,
                InputFeed& feed, PlayTrace& trace, Driver& driver) {
    // A replay runs to its last event and a second beyond unless told how long; the
    // autoplay until its last level's result.
    const std::int64_t frames = opt.Frames >= 0    ? opt.Frames
                                : driver.Bot()     ? AutoplayFrameLimit
                                : feed.Replaying() ? feed.ReplayEnd() + 60
                                                   : DefaultHeadlessFrames;
    std::int64_t ran = 0;
    FrameStats stats;
    for (; ran < frames && !failure && !driver.Done() && !AppLifecycle::QuitRequested(); ++ran) {
        stats.Begin();
        feed.Apply(ran, {});
        driver.Step(runtime);
        runtime.Tick(FrameDelta);
        trace.Frame(runtime, ran);
        stats.End();
    }
    if (opt.Verbose) stats.Print("frame time (headless)");
    const bool written = FinishOutputs(feed, trace);
    if (failure) return 1;
    if (driver.Bot()) return PrintAutoplay(*driver.Bot(), opt) | (written ? 0 : 1);
    std::printf("tumblepot: ran %lld frames (%.2f s of game time)\n", static_cast<long long>(ran),
                runtime.GetTime().TimeSinceStart());
    return written ? 0 : 1;
}

int RunWindow(WindowFrontEnd& window, Engine::Runtime& runtime, const AppOptions& opt,
              const std::optional<std::string>& failure, InputFeed& feed, PlayTrace& trace, Driver& driver,
              std::chrono::steady_clock::time_point started) {
    WindowRun run;
    run.Options = &opt;
    run.Started = started;
    run.Over = [&] { return failure.has_value() || driver.Done() || AppLifecycle::QuitRequested(); };
    run.Background = AppLifecycle::WentToBackground;
    run.Step = [&](std::int64_t frame, const std::vector<Engine::InputRecording::Event>& input) {
        feed.Apply(frame, input);
        driver.Step(runtime);
        runtime.Tick(FrameDelta);
        trace.Frame(runtime, frame);
    };
    const WindowFrontEnd::Result result = window.Run(run);
    if (result == WindowFrontEnd::Result::NotOpened) return 1;
    // What was played is written even when the screenshot was not.
    const bool written = FinishOutputs(feed, trace);
    if (result == WindowFrontEnd::Result::ScreenshotFailed || !written) return 1;
    if (driver.Bot() && !failure) return PrintAutoplay(*driver.Bot(), opt);
    return failure ? 1 : 0;
}

}  // namespace

std::filesystem::path ResourcesFolder(const std::string& given, const char* argv0) {
    return given.empty() ? DefaultResources(argv0) : std::filesystem::path(given);
}

RunStart StartRun(const AppOptions& opt, const char* argv0) {
    RunStart start;
    start.Resources = ResourcesFolder(opt.Resources, argv0);
    if (!std::filesystem::is_directory(start.Resources)) {
        std::fprintf(stderr, "tumblepot: the resources folder %s does not exist (see --resources)\n",
                     start.Resources.string().c_str());
        start.Code = 2;
        return start;
    }
    // The window front end is a module of its own, loaded only here: a headless run maps no
    // window, GL or font library.
    if (!opt.Headless) {
        std::string why;
        if (!(start.Window = WindowModule::OpenForDisplay(why))) {
            std::fprintf(stderr, "tumblepot: %s\n", why.c_str());
            start.Code = 1;
        }
    }
    return start;
}

void InstallDebugPanel([[maybe_unused]] const AppOptions& opt) {
#ifdef TUMBLEPOT_DEBUG_PANEL
    if (!opt.DebugPanel) return;
    Vesk::RegisterDebugTypes();
    // The program loads its own scene, so the canvas loads none.
    Vesk::DebugOverlay::Create([](Engine::SceneObject& root) { root.AddComponent<Vesk::RuntimeCommander>(); }, "");
#endif
}

void PrepareLogging(bool verbose) {
    Engine::Log::SetConsoleLevel(verbose ? Engine::LogLevel::Info : Engine::LogLevel::Error);
    Common::GameDebug::SetEnabled(verbose);
}

int RunGame(const AppOptions& opt, const char* argv0) {
    const auto started = std::chrono::steady_clock::now();
    AppLifecycle::InstallQuitSignals();
    if (opt.Verbose) {
        Engine::Log::SetConsoleLevel(Engine::LogLevel::Info);
        Common::GameDebug::SetEnabled(true);
    }
    const RunStart start = StartRun(opt, argv0);
    if (start.Code) return start.Code;
    const std::filesystem::path& resources = start.Resources;
    WindowFrontEnd* window = start.Window;
    // Files named on the command line are checked before anything runs.
    InputFeed feed;
    PlayTrace trace;
    std::string error;
    if (!feed.Open(opt, error) || (!opt.Trace.empty() && !trace.Open(opt.Trace, error))) {
        std::fprintf(stderr, "tumblepot: %s\n", error.c_str());
        return 2;
    }
    Engine::Resources::SetRoot(resources);
    Driver driver;
    std::filesystem::path scratch;
    struct ScratchCleanup {
        const std::filesystem::path& Path;
        ~ScratchCleanup() {
            std::error_code ec;
            Engine::SaveWriter::Instance().Flush();  // a queued save would make the folder again
            if (!Path.empty()) std::filesystem::remove_all(Path, ec);
        }
    } cleanup{scratch};
    if (opt.Autoplay) {
        // The bot's plays and its results stay out of the player's progress unless a
        // data folder is given.
        scratch = std::filesystem::temp_directory_path() / ("tumblepot_autoplay_" + std::to_string(::getpid()));
        auto entries = SolveForAutoplay(opt, resources, scratch);
        if (!entries) return 1;
        auto bot = std::make_unique<Tools::AutoPlayer>(std::move(*entries));
        bot->KeepTrying(2);
        driver.SetBot(std::move(bot));
        if (opt.Verbose) Engine::Log::Infof("autoplay: solved {:.0f} ms after start",
                                            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
    }
    if (!opt.DataDir.empty()) {
        Engine::DataDirectory::Set(opt.DataDir);
        if (opt.Autoplay) Engine::StoredSettings::SetDataDirectory(opt.DataDir);
    }
    if (opt.Level > 0 && !opt.Autoplay) {
        // A number the table does not have would send the enter view to a random level.
        std::string why;
        if (auto levels = Tools::LevelRunner::Levels(why);
            levels && std::none_of(levels->begin(), levels->end(),
                                   [&](const Tools::LevelInfo& l) { return l.Id == static_cast<uint32_t>(opt.Level); })) {
            std::fprintf(stderr, "tumblepot: --level %d: Config/LevelConfig.csv has no such level (it has %zu)\n",
                         opt.Level, levels->size());
            return 2;
        }
    }
    if (opt.Level > 0) driver.PresetLevel(opt.Level, !opt.Autoplay || !opt.DataDir.empty());
    else if (opt.Autoplay) driver.PresetLevel(1, !opt.DataDir.empty());

    RegisterGameTypes();
    if (trace.IsOpen()) PlayTrace::RegisterTypes();
    RegisterGameServices();
    GameSoundCtrl::MuteRun(opt.Mute);
    Engine::Runtime runtime;
    if (!Engine::Layers::Load()) return 1;
    std::optional<std::string> failure;
    AppMain::SetOnStartupFailed([&](const std::string& why) {
        failure = why;
        std::fprintf(stderr, "tumblepot: start-up failed: %s\n", why.c_str());
    });
    if (!runtime.LoadScene("Scenes/Main")) return 1;
    InstallDebugPanel(opt);
    const int code = window ? RunWindow(*window, runtime, opt, failure, feed, trace, driver, started)
                            : RunHeadless(runtime, opt, failure, feed, trace, driver);
    // Quitting is the last chance for models and settings to be written.
    if (auto* callbacks = Vesk::Components::AppCallBack::Existing()) callbacks->OnApplicationQuit();
    driver.RestoreProgress();  // a run that never reached the enter view must not save its preset
    Engine::StoredSettings::Instance().Save();
    Engine::SaveWriter::Instance().Flush();
    return code;
}
