// The window front end module: an SDL window, the OpenGL renderer and the loop that paces
// drawn frames against the game's fixed logic frames. Everything else it uses (the engine, the
// scene, the log) is the executable's.
#include "app/FrameStats.h"
#include "app/WindowFrontEnd.h"

#include "engine/core/Log.h"
#include "engine/desktop/FramePacer.h"
#include "engine/desktop/Letterbox.h"
#include "engine/desktop/PoseInterpolator.h"
#include "engine/desktop/window/ControllerHaptics.h"
#include "engine/desktop/window/MixerAudioOutput.h"
#include "engine/desktop/window/DesktopWindow.h"
#include "engine/desktop/window/GlGraphics.h"
#include "engine/desktop/window/GlRenderer.h"
#include "engine/desktop/window/GpuCameraCapture.h"
#include "engine/desktop/window/Screenshot.h"
#include "engine/desktop/window/V4lCameraDevices.h"
#include "engine/render/Screen.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

class DesktopFrontEnd final : public WindowFrontEnd {
public:
    bool DisplayAvailable() const override { return Engine::DesktopWindow::DisplayAvailable(); }

    Result Run(const WindowRun& run) override {
        const AppOptions& opt = *run.Options;
        const Engine::Vec2 logical{static_cast<float>(Engine::Screen::DefaultWidth),
                                   static_cast<float>(Engine::Screen::DefaultHeight)};
        auto since = [&] {
            return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - run.Started).count();
        };
        Engine::DesktopWindow window;
        std::string error;
        if (!window.Open(run.Title, logical, error)) {
            std::fprintf(stderr, "tumblepot: %s\n", error.c_str());
            return Result::NotOpened;
        }
        Engine::Log::Infof("window open {:.0f} ms after start", since());
        Engine::GlRenderer renderer;
        if (!renderer.Init(error)) {
            std::fprintf(stderr, "tumblepot: %s\n", error.c_str());
            return Result::NotOpened;
        }
        auto graphics = std::make_unique<Engine::GlGraphics>();
        if (!graphics->Init(error)) {
            std::fprintf(stderr, "tumblepot: %s\n", error.c_str());
            return Result::NotOpened;
        }
        Engine::Screen::SetSize(static_cast<int>(logical.x), static_cast<int>(logical.y));
        Engine::Log::Infof("renderer ready {:.0f} ms after start", since());
        HapticsScope haptics;
        AudioScope audio;
        CameraScope cameras;
        GraphicsScope device(std::move(graphics));
        renderer.SetTargetTextures([&device](const Engine::Texture2D& t) { return device.Gpu.TargetTexture(t); });
        // Cameras drawn into render targets (captures) are drawn on the GPU until the device goes.
        Engine::GpuCameraCapture capture(renderer, device.Gpu);
        Engine::FramePacer pacer = Engine::FramePacer::RealTime();
        pacer.SetDisplay(window.Vsync(), window.RefreshRate());
        Engine::PoseInterpolator poses;
        FrameStats stats;
        bool quit = false;
        // Window input waits for the next logic frame and is recorded with it.
        std::vector<Engine::InputRecording::Event> pending;
        std::int64_t frame = 0;
        auto running = [&] { return !quit && !run.Over() && (opt.Frames < 0 || frame < opt.Frames); };
        while (running()) {
            stats.Begin();
            for (const Engine::WindowEvent& e : window.Poll()) {
                if (e.Type == Engine::WindowEvent::Kind::Background) {
                    if (run.Background) run.Background();
                    continue;
                }
                quit |= Gather(e, pending);
            }
            for (int due = pacer.BeginFrame(); due > 0 && running(); --due, ++frame) {
                for (auto& e : pending) e.Frame = frame;
                run.Step(frame, pending);
                pending.clear();
                poses.CaptureRenderers();
            }
            // The last frame of a --frames run is drawn where it is, not blended, so its
            // screenshot is the same on every machine.
            const bool last = opt.Frames >= 0 && frame == opt.Frames;
            Engine::Vec2 drawable = window.DrawableSize();
            Engine::Letterbox box = Engine::Letterbox::Fit(logical, drawable);
            renderer.Render(drawable, box.Viewport, &poses, last ? 1.0f : pacer.Alpha());
            device.Gpu.KeepShownFrame(box.Viewport);
            if (pacer.DrawnFrames() == 0) Engine::Log::Infof("first frame drawn {:.0f} ms after start", since());
            // Where the display can be read back, the shot is of the frame shown, after the swap.
            const bool shoot = last && !opt.Screenshot.empty();
            Engine::PixelImage drawn;
            if (shoot) drawn = CaptureDrawn(box.Viewport);
            stats.End();
            window.Present();
            if (shoot && !Shoot(window.CaptureShown(box.Viewport), std::move(drawn), opt.Screenshot))
                return Result::ScreenshotFailed;
            pacer.EndFrame();
        }
        if (opt.Verbose) {
            stats.Print("frame work (window, before present)");
            std::fprintf(stderr, "tumblepot: %lld logic frames, %lld drawn, %.2f s of stalls not caught up, %s\n",
                         static_cast<long long>(frame), static_cast<long long>(pacer.DrawnFrames()),
                         pacer.DroppedSeconds(), pacer.Sleeps() ? "paced by sleeping" : "paced by vsync");
        }
        return Result::Finished;
    }

private:
    /// Controller rumble while the window is open; the haptics before it come back after.
    struct HapticsScope {
        HapticsScope() : Previous(Engine::Haptics::SetCurrent(std::make_unique<Engine::ControllerHaptics>())) {}
        ~HapticsScope() { Engine::Haptics::SetCurrent(std::move(Previous)); }
        HapticsScope(const HapticsScope&) = delete;
        HapticsScope& operator=(const HapticsScope&) = delete;
        std::unique_ptr<Engine::Haptics> Previous;
    };

    /// Sound while the window is open, where a device opens; the output before it comes back
    /// after. Clips decoded before belong to that output and stay silent here.
    struct AudioScope {
        AudioScope() {
            if (auto mixer = Engine::MixerAudioOutput::Open()) Previous = Engine::AudioOutput::SetCurrent(std::move(mixer));
        }
        ~AudioScope() {
            if (Previous) Engine::AudioOutput::SetCurrent(std::move(Previous));
        }
        AudioScope(const AudioScope&) = delete;
        AudioScope& operator=(const AudioScope&) = delete;
        std::unique_ptr<Engine::AudioOutput> Previous;
    };

    /// The GPU draws render targets while the window is open; the device before it comes back
    /// after (before the GL context goes).
    struct GraphicsScope {
        explicit GraphicsScope(std::unique_ptr<Engine::GlGraphics> device)
            : Gpu(*device), Previous(Engine::Graphics::SetCurrent(std::move(device))) {}
        ~GraphicsScope() { Engine::Graphics::SetCurrent(std::move(Previous)); }
        GraphicsScope(const GraphicsScope&) = delete;
        GraphicsScope& operator=(const GraphicsScope&) = delete;
        Engine::GlGraphics& Gpu;
        std::unique_ptr<Engine::Graphics> Previous;
    };

    /// The system's cameras while the window is open.
    struct CameraScope {
        CameraScope() : Previous(Engine::CameraDevices::SetCurrent(std::make_unique<Engine::V4lCameraDevices>())) {}
        ~CameraScope() { Engine::CameraDevices::SetCurrent(std::move(Previous)); }
        CameraScope(const CameraScope&) = delete;
        CameraScope& operator=(const CameraScope&) = delete;
        std::unique_ptr<Engine::CameraDevices> Previous;
    };

    /// Adds the window event to the input of the next logic frame; true when it asks to quit.
    static bool Gather(const Engine::WindowEvent& e, std::vector<Engine::InputRecording::Event>& pending) {
        using K = Engine::WindowEvent::Kind;
        using R = Engine::InputRecording::Kind;
        using Ev = Engine::InputRecording::Event;
        switch (e.Type) {
            case K::Quit: return true;
            case K::Pause: pending.push_back(Ev::Pointed(0, R::Pause, {}, 0)); break;
            case K::PointerDown: pending.push_back(Ev::Pointed(0, R::Down, e.Position, e.PointerId)); break;
            case K::PointerMove: pending.push_back(Ev::Pointed(0, R::Move, e.Position, e.PointerId)); break;
            case K::PointerUp: pending.push_back(Ev::Pointed(0, R::Up, e.Position, e.PointerId)); break;
            case K::Key: pending.push_back(Ev::Pressed(0, e.KeyCode)); break;
            case K::Text: pending.push_back(Ev::Typed(0, e.Text)); break;
            case K::Background: break;  // not game input: the loop tells the run
        }
        return false;
    }

    static Engine::PixelImage CaptureDrawn(const Engine::Rect& v) {
        return Engine::Screenshot::Capture(static_cast<int>(v.x), static_cast<int>(v.y), static_cast<int>(v.width),
                                           static_cast<int>(v.height));
    }

    /// Writes what the display shows; the frame as drawn only where the display cannot be read.
    static bool Shoot(Engine::PixelImage shown, Engine::PixelImage drawn, const std::string& file) {
        if (shown.Width == 0) Engine::Log::Info("screenshot: the display cannot be read back; the frame as drawn is saved");
        const Engine::PixelImage& img = shown.Width ? shown : drawn;
        if (!Engine::Screenshot::WritePng(img, file)) return false;
        std::printf("tumblepot: screenshot %s (%dx%d)\n", file.c_str(), img.Width, img.Height);
        return true;
    }
};

}  // namespace

extern "C" __attribute__((visibility("default"))) WindowFrontEnd* TumblepotCreateWindowFrontEnd(int interfaceVersion) {
    if (interfaceVersion != WindowFrontEnd::InterfaceVersion) return nullptr;
    return new DesktopFrontEnd();
}
