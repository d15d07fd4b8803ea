/*
 * Reads pixels from a camera or the screen into a texture and can store them as PNG. CaptureCamera
 * works in one call through a temporary render target, while CutScreenImage returns a routine that
 * spreads the work over frames. Both depend on the global active render texture, which selects
 * what ReadPixels reads, with null meaning the screen; each sets it before reading and restores or
 * clears it afterwards.
 */
#include "components/capture/ScreenCaptureUtil.h"

#include "engine/core/AtomicFile.h"
#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/PngEncoder.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture2D.h"

#include <fmt/format.h>

namespace ScreenCaptureUtil {

namespace {

void WritePng(const Engine::Texture2D& texture, const std::string& path) {
    Engine::AtomicFile::Write(path, Engine::PngEncoder::Encode(texture));
}

/// Puts the camera back on the screen and clears the read source, however the capture ends.
struct CaptureScope {
    Engine::Camera& Camera;
    ~CaptureScope() {
        Camera.SetTargetTexture(nullptr);
        Engine::RenderTexture::SetActive(nullptr);
    }
};

// The path is taken by value so that the routine owns it across the waits; a reference could
// dangle once the caller's string is gone.
Engine::Routine ScreenRoutine(std::string path, CaptureCallback callBack) {
    auto texture = std::make_shared<Engine::Texture2D>(Engine::Screen::Width(), Engine::Screen::Height(),
                                                       Engine::TextureFormat::RGB24, true);
    // The read is of the screen, now, before the wait.
    const auto previous = Engine::RenderTexture::Active();
    Engine::RenderTexture::SetActive(nullptr);
    texture->ReadPixels({0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())}, 0, 0);
    Engine::RenderTexture::SetActive(previous);
    co_await Engine::WaitForEndOfFrame{};
    texture->Apply();
    co_await Engine::WaitForNextFrame{};
    // A failed write throws here, so the callback runs only once the file is written.
    WritePng(*texture, path);
    if (callBack) callBack(texture);
}

}  // namespace

std::shared_ptr<Engine::Texture2D> CaptureCamera(Engine::Camera& camera, Engine::Rect rect, const std::string& path) {
    const int w = static_cast<int>(rect.width), h = static_cast<int>(rect.height);
    auto texture = std::make_shared<Engine::Texture2D>(w, h, Engine::TextureFormat::RGB24, false);
    {
        // Set up before the camera is touched, so a throw in the steps below still restores it.
        // The block closes before the PNG is written, so file errors find the camera already back
        // on the screen.
        CaptureScope scope{camera};
        auto target = std::make_shared<Engine::RenderTexture>(w, h, 0);
        camera.SetTargetTexture(target);
        camera.Render();
        Engine::RenderTexture::SetActive(target);
        texture->ReadPixels(rect, 0, 0);
        texture->Apply();
    }
    if (!path.empty()) {
        WritePng(*texture, path);
        Engine::Log::Info(fmt::format("保存截屏到: {0}", path));
    }
    return texture;
}

void SaveTexture(const Engine::Texture2D& texture, const std::string& path) {
    if (path.empty()) return;
    WritePng(texture, path);
    Engine::Log::Info(fmt::format("保存texture: {0}", path));
}

Engine::Routine CutScreenImage(const std::string& path, CaptureCallback callBack) {
    // This function is not a coroutine itself, so the error is thrown at the call and not at the
    // routine's first step.
    if (path.empty()) throw Engine::ArgumentError("ScreenCaptureUtil::CutScreenImage: the path is empty");
    return ScreenRoutine(path, std::move(callBack));
}

}  // namespace ScreenCaptureUtil
