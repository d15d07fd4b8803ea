// The game in a web page: the same start-up, logic frames, replays and traces as the desktop
// program, driven by the browser's animation frames and drawn with WebGL 2 by the desktop's
// renderer. What the page's address asks for is in PageOptions.
#include "app/InputFeed.h"
#include "app/PlayTrace.h"
#include "app/web/PageOptions.h"

#include "engine/core/DataDirectory.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SaveWriter.h"
#include "engine/core/StoredSettings.h"
#include "engine/desktop/FramePacer.h"
#include "engine/desktop/Letterbox.h"
#include "engine/desktop/PoseInterpolator.h"
#include "engine/desktop/window/GlRenderer.h"
#include "engine/render/Screen.h"
#include "engine/web/browser/BrowserPage.h"
#include "engine/web/browser/BrowserStorage.h"
#include "engine/web/browser/VibrationHaptics.h"
#include "framework/engine/AppCallBack.h"
#include "game/core/AppMain.h"
#include "game/core/ConstData.h"
#include "game/core/GameDebug.h"
#include "game/core/GameTypes.h"
#include "game/ui/GameServicesWiring.h"

#include <emscripten/emscripten.h>
#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Each logic frame advances by this fixed step whatever the display's rate, so a replay's frame
// numbers mean the same moments on every screen.
constexpr float FrameDelta = static_cast<float>(Engine::FramePacer::DefaultStep);

// The body is JavaScript and parses the text at once, so the C string need only live for the call.
// Callers must pass valid JSON, as JSON.parse throws otherwise.
EM_JS(void, tumblepot_report, (const char* json), {
    var status = JSON.parse(UTF8ToString(json));
    Module["tumblepotStatus"] = status;
    document.body.dataset.phase = status.phase;
});

/// Milliseconds of each frame's work, for the percentiles the page reports.
class Percentiles {
public:
    void Add(double ms) { m_Ms.push_back(ms); }
    // Without samples the result is the word null, which keeps the surrounding status valid JSON.
    // Sorting works on a copy.
    std::string Json() const {
        if (m_Ms.empty()) return "null";
        std::vector<double> s = m_Ms;
        std::sort(s.begin(), s.end());
        // Of 200 samples, p 0.9 reads index 180, the 181st smallest. The min keeps the index
        // inside the array should p reach 1.
        auto at = [&](double p) { return s[std::min(s.size() - 1, static_cast<std::size_t>(p * static_cast<double>(s.size())))]; };
        // Doubled braces are how fmt writes a literal brace.
        return fmt::format(R"({{"count":{},"p50":{:.3f},"p90":{:.3f},"p99":{:.3f},"max":{:.3f}}})", s.size(), at(0.5),
                           at(0.9), at(0.99), s.back());
    }

private:
    std::vector<double> m_Ms;
};

// Quotes and backslashes get a backslash, and control characters, which JSON forbids inside
// strings, become spaces. The cast to unsigned keeps the bytes of UTF-8 text, negative in a signed
// char, from counting as control characters.
std::string JsonEscaped(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
    }
    return out;
}

// Start must succeed before the first Frame. Frame then runs once per animation frame, and once
// the run is over it only tends the storage. The object must not move, as the start-up callback
// holds `this`.
class WebGame {
public:
    bool Start(const PageOptions& page, std::string& error) {
        m_Page = page;
        m_Options.Headless = false;
        // Parse caps the number at 100,000,000, so it fits an int; -1 passes through as no limit.
        m_Options.Frames = static_cast<int>(page.Frames);
        if (!page.Replay.empty()) m_Options.Replay = std::string(PageOptions::ReplayFolder) + "/" + page.Replay;
        if (page.Trace) m_Options.Trace = PageOptions::TraceFile;
        // The trace is opened only if the page asks for one; later code tests IsOpen instead of
        // the option.
        if (!m_Feed.Open(m_Options, error) || (page.Trace && !m_Trace.Open(m_Options.Trace, error))) return false;
        const Engine::Vec2 logical{static_cast<float>(Engine::Screen::DefaultWidth),
                                   static_cast<float>(Engine::Screen::DefaultHeight)};
        if (!m_Window.Open(logical, error) || !m_Renderer.Init(error)) return false;
        Engine::Screen::SetSize(static_cast<int>(logical.x), static_cast<int>(logical.y));
        Engine::Haptics::SetCurrent(std::make_unique<Engine::VibrationHaptics>());

        Engine::Resources::SetRoot("/resources");
        Engine::DataDirectory::Set(Engine::BrowserStorage::Folder);
        // Read after the data folder is set and before the scene loads, so it is the level stored
        // by earlier visits, not one this run has written.
        m_StoredAtStart = Engine::StoredSettings::Instance().GetWholeNumber(ConstData::StageID);
        RegisterGameTypes();
        if (m_Trace.IsOpen()) PlayTrace::RegisterTypes();
        RegisterGameServices();
        m_Runtime = std::make_unique<Engine::Runtime>();
        if (!Engine::Layers::Load()) {
            error = "the layer table does not load (see the console)";
            return false;
        }
        // Set before the scene loads, so a failure during loading is caught too. It does not stop
        // anything by itself: RunEnds sees m_Failure, and the next Frame draws once and finishes
        // the run.
        AppMain::SetOnStartupFailed([this](const std::string& why) { m_Failure = why; });
        if (!m_Runtime->LoadScene("Scenes/Main")) {
            error = "the start-up scene does not load (see the console)";
            return false;
        }
        m_Pacer.SetDisplay(true, 0);  // animation frames come at the display's refresh
        return true;
    }

    /// One animation frame: the logic frames real time calls for, then one drawing.
    void Frame() {
        if (m_Over) {
            Engine::BrowserStorage::Tick();
            // Report stores the new state in m_Persisted, so the page hears of each change once
            // and not on every frame.
            if (m_Persisted != Engine::BrowserStorage::Settled()) Report();
            return;
        }
        // Input waits in m_Pending when no logic frame is due, as happens on a display faster than
        // the logic.
        for (auto& e : m_Window.TakeInput()) m_Pending.push_back(std::move(e));
        // The end is tested before each step, so a batch of due steps cannot overrun it: with a
        // limit of 400, frames 0 to 399 run.
        for (int due = m_Pacer.BeginFrame(); due > 0 && !RunEnds(); --due, ++m_Frame) {
            // Events are stamped with the frame that applies them. If several steps are due, the
            // first takes them all and the list is empty for the rest.
            for (auto& e : m_Pending) e.Frame = m_Frame;
            const double start = emscripten_get_now();
            m_Feed.Apply(m_Frame, m_Pending);
            m_Runtime->Tick(FrameDelta);
            m_Trace.Frame(*m_Runtime, m_Frame);
            m_Logic.Add(emscripten_get_now() - start);
            m_Pending.clear();
            // Captured after each step, since the drawing below blends poses by the pacer's alpha.
            m_Poses.CaptureRenderers();
        }
        // Decided once, so the picture drawn at full alpha is the one after which Finish runs.
        const bool last = RunEnds();
        const double start = emscripten_get_now();
        const Engine::Vec2 drawable = m_Window.UpdateDrawableSize();
        const Engine::Letterbox box = Engine::Letterbox::Fit(LogicalSize(), drawable);
        // The last frame of a run is drawn where it is, so its picture is the same everywhere.
        m_Renderer.Render(drawable, box.Viewport, &m_Poses, last ? 1.0f : m_Pacer.Alpha());
        m_Draw.Add(emscripten_get_now() - start);
        // Negative until the first drawing, so this block runs once.
        if (m_FirstFrameMs < 0) {
            m_FirstFrameMs = emscripten_get_now();  // since the page began to load
            m_Viewport = box.Viewport;
            Report();
        }
        m_Pacer.EndFrame();
        Engine::BrowserStorage::Tick();
        if (last) Finish();
        else if (m_Pacer.DrawnFrames() % 60 == 0) Report();
    }

    /// The page is being hidden or closed: what is stored goes to the browser's storage now,
    /// as animation frames stop for a hidden page.
    void Hidden() {
        // The order matters: settings are written first, then the copy is requested. The Tick
        // starts it here, as no further frame may come to do so.
        Engine::StoredSettings::Instance().Save();
        Engine::BrowserStorage::Request();
        Engine::BrowserStorage::Tick();
    }

private:
    static Engine::Vec2 LogicalSize() {
        return {static_cast<float>(Engine::Screen::DefaultWidth), static_cast<float>(Engine::Screen::DefaultHeight)};
    }

    // A failure ends any run. A frame limit takes precedence over a replay's end; without a limit
    // a replay whose end is frame 1200 stops at 1260. With neither, play goes on.
    bool RunEnds() const {
        if (m_Failure) return true;
        if (m_Options.Frames >= 0) return m_Frame >= m_Options.Frames;
        return m_Feed.Replaying() && m_Frame >= m_Feed.ReplayEnd() + 60;
    }

    /// A run of a set length is over, as the desktop program quits: outputs closed, models
    /// and settings saved, and the page told once they are in the browser's storage.
    void Finish() {
        // Set before Report, which would otherwise still say "playing".
        m_Over = true;
        std::string error;
        if (!m_Trace.Close(error)) m_Error = error;
        // The quit callbacks come before the saves below, so what they store is included.
        if (auto* callbacks = Vesk::Components::AppCallBack::Existing()) callbacks->OnApplicationQuit();
        Engine::StoredSettings::Instance().Save();
        Engine::SaveWriter::Instance().Flush();
        Engine::BrowserStorage::Request();
        Engine::BrowserStorage::Tick();
        Report();
    }

    void Report() {
        m_Persisted = Engine::BrowserStorage::Settled();
        // An empty optional becomes an unquoted null.
        auto number = [](std::optional<int> v) { return v ? std::to_string(*v) : std::string("null"); };
        // A failed start-up hides an error from closing the trace. Either one makes the phase
        // "failed", even when the run is over.
        const std::string error = m_Failure ? *m_Failure : m_Error;
        const std::string json = fmt::format(
            R"({{"phase":"{}","frames":{},"drawn":{},"firstFrameMs":{:.1f},"storedLevelAtStart":{},"storedLevel":{},)"
            R"("persisted":{},"copies":{},"viewport":[{},{},{},{}],"logic":{},"draw":{},"error":"{}"}})",
            !error.empty() ? "failed" : m_Over ? "over" : "playing", m_Frame, m_Pacer.DrawnFrames(), m_FirstFrameMs,
            number(m_StoredAtStart), number(Engine::StoredSettings::Instance().GetWholeNumber(ConstData::StageID)),
            m_Persisted ? "true" : "false", Engine::BrowserStorage::Schedule().Copies(), m_Viewport.x, m_Viewport.y,
            m_Viewport.width, m_Viewport.height, m_Logic.Json(), m_Draw.Json(), JsonEscaped(error));
        tumblepot_report(json.c_str());
    }

    PageOptions m_Page;
    AppOptions m_Options;
    InputFeed m_Feed;
    PlayTrace m_Trace;
    Engine::BrowserPage m_Window;
    Engine::GlRenderer m_Renderer;
    std::unique_ptr<Engine::Runtime> m_Runtime;
    // The clock is in seconds, while emscripten_get_now counts milliseconds. The second callback
    // does nothing, as the browser decides when the next frame comes.
    Engine::FramePacer m_Pacer{[] { return emscripten_get_now() / 1000.0; }, [](double) {}};
    Engine::PoseInterpolator m_Poses;
    std::vector<Engine::InputRecording::Event> m_Pending;
    // A value here ends the run; m_Error is only reported.
    std::optional<std::string> m_Failure;
    std::string m_Error;
    std::optional<int> m_StoredAtStart;
    // The number of the next logic frame, and so also the count of those already run.
    std::int64_t m_Frame = 0;
    double m_FirstFrameMs = -1;
    Engine::Rect m_Viewport;
    Percentiles m_Logic, m_Draw;
    bool m_Over = false;
    bool m_Persisted = false;
};

// Global because the main loop takes a plain function without captures, and because the game must
// outlive main, which returns while the loop goes on.
std::unique_ptr<WebGame> g_Game;

// Works without a game object, so the status has only a phase and an error.
void Fail(const std::string& why) {
    std::fprintf(stderr, "tumblepot: %s\n", why.c_str());
    const std::string json = R"({"phase":"failed","error":")" + JsonEscaped(why) + "\"}";
    tumblepot_report(json.c_str());
}

}  // namespace

// Exported under its plain name for the page's script. It may be called before main has made the
// game, hence the test.
extern "C" EMSCRIPTEN_KEEPALIVE void TumblepotPageHidden() {
    if (g_Game) g_Game->Hidden();
}

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    std::string error;
    const std::optional<PageOptions> page = PageOptions::Parse(arguments, error);
    if (!page) {
        Fail(error);
        return 1;
    }
    // Set before Start, so the messages of the start-up follow the page's choice as well.
    Engine::Log::SetConsoleLevel(page->Verbose ? Engine::LogLevel::Info : Engine::LogLevel::Error);
    Common::GameDebug::SetEnabled(page->Verbose);
    g_Game = std::make_unique<WebGame>();
    try {
        if (!g_Game->Start(*page, error)) {
            Fail(error);
            return 1;
        }
    } catch (const std::exception& e) {
        Fail(std::string("start-up failed: ") + e.what());
        return 1;
    }
    // A rate of 0 means the browser's animation frames; false makes the call return, so main ends
    // normally while the loop keeps running.
    emscripten_set_main_loop(
        [] {
            try {
                g_Game->Frame();
            } catch (const std::exception& e) {
                // The page says so rather than freezing on the last picture.
                emscripten_cancel_main_loop();
                // Replaces the whole status, so the counters of earlier reports are gone from it.
                Fail(std::string("the game stopped: ") + e.what());
            }
        },
        0, false);
    return 0;
}
