#pragma once

#include "engine/core/Rect.h"
#include "engine/core/Routine.h"

#include <functional>
#include <memory>
#include <string>

namespace Engine {
class Camera;
class Texture2D;
}  // namespace Engine

/// Pictures from cameras and the screen into textures and PNG files. Files are written
/// atomically (a crash leaves the old file or the new one); write errors (a bad path, no
/// permission) are Engine::Error naming the path and reach the caller. Main thread only.
namespace ScreenCaptureUtil {

/// What `camera` sees in `rect` (its size truncated to whole pixels), as a new RGB texture.
/// With a non-empty `path` the PNG is written there and "保存截屏到: {path}" logged. The camera
/// draws to the screen afterwards and no render target is left active, also when it throws.
std::shared_ptr<Engine::Texture2D> CaptureCamera(Engine::Camera& camera, Engine::Rect rect, const std::string& path = {});

/// Writes `texture` as PNG and logs "保存texture: {path}"; nothing for an empty path.
void SaveTexture(const Engine::Texture2D& texture, const std::string& path);

using CaptureCallback = std::function<void(const std::shared_ptr<Engine::Texture2D>&)>;
/// A routine over three frames: the screen is read at once, uploaded at the frame's end,
/// written to `path` two frames on, then handed to `callBack` (may be empty). Stopped early,
/// it writes nothing and calls nothing. ArgumentError for an empty path, before it starts.
Engine::Routine CutScreenImage(const std::string& path, CaptureCallback callBack);

}  // namespace ScreenCaptureUtil
