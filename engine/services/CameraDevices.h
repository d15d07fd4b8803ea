#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Texture2D;

/// A camera device as the system lists it. A desktop webcam counts as front-facing.
struct CameraDeviceInfo {
    std::string Name;  ///< the system's name, e.g. "/dev/video0"
    std::string Label; ///< what the device calls itself
    bool IsFrontFacing = true;
};

/// A running camera: its newest frame lands in Texture() whenever Update finds one.
class CameraFeed {
public:
    virtual ~CameraFeed() = default;
    /// False (logged) when the device cannot start.
    virtual bool Play() = 0;
    /// Copies a new frame into the texture (and applies it) when one is ready; true then.
    virtual bool Update() = 0;
    virtual const std::shared_ptr<Texture2D>& Texture() const = 0;
};

/// The process's camera devices. Headless runs and tests have none (or what a test
/// installs); the window installs the system's (Video4Linux). Main thread only.
class CameraDevices {
public:
    virtual ~CameraDevices() = default;

    static CameraDevices& Current();
    /// Installs `devices` (null: back to none) and returns the previous.
    static std::unique_ptr<CameraDevices> SetCurrent(std::unique_ptr<CameraDevices> devices);

    virtual std::vector<CameraDeviceInfo> Devices() = 0;
    /// A feed of about `width` × `height` from `device`; null (logged) when it cannot be opened.
    virtual std::unique_ptr<CameraFeed> Open(const CameraDeviceInfo& device, int width, int height) = 0;
};

}  // namespace Engine
