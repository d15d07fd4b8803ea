/*
 * Holds the process-wide camera device list, starting with an implementation that has no cameras.
 * Replacing it hands the old one back to the caller, who then owns it.
 */
#include "engine/services/CameraDevices.h"

namespace Engine {

namespace {

// Stands in when nothing is installed, so callers see an empty list instead of a null service.
class NoCameras final : public CameraDevices {
public:
    std::vector<CameraDeviceInfo> Devices() override { return {}; }
    std::unique_ptr<CameraFeed> Open(const CameraDeviceInfo&, int, int) override { return nullptr; }
};

std::unique_ptr<CameraDevices>& CameraDevicesSlot() {
    static std::unique_ptr<CameraDevices> devices = std::make_unique<NoCameras>();
    return devices;
}

}  // namespace

CameraDevices& CameraDevices::Current() { return *CameraDevicesSlot(); }

std::unique_ptr<CameraDevices> CameraDevices::SetCurrent(std::unique_ptr<CameraDevices> devices) {
    std::unique_ptr<CameraDevices> previous = std::move(CameraDevicesSlot());
    // Null becomes a new NoCameras, which keeps the dereference in Current() valid.
    CameraDevicesSlot() = devices ? std::move(devices) : std::make_unique<NoCameras>();
    return previous;
}

}  // namespace Engine
