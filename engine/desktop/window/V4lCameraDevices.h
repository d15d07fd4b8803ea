#pragma once

#include "engine/services/CameraDevices.h"

#include <filesystem>

namespace Engine {

/// The system's cameras through Video4Linux (libv4l2, which converts any camera format to
/// RGB): every `videoN` node of the device folder that captures video, in number order, each
/// counted as front-facing (a desktop webcam faces its user). Feeds read frames without
/// blocking, so a frame never waits for the camera.
class V4lCameraDevices final : public CameraDevices {
public:
    explicit V4lCameraDevices(std::filesystem::path deviceFolder = "/dev");

    std::vector<CameraDeviceInfo> Devices() override;
    /// Null (logged) for a device not in the folder, one that does not open or will not give RGB.
    std::unique_ptr<CameraFeed> Open(const CameraDeviceInfo& device, int width, int height) override;

private:
    std::filesystem::path m_Folder;
};

}  // namespace Engine
