/*
 * Points the camera device list at a temporary folder of ordinary files and checks that it neither
 * lists nor opens any of them, so no real camera is needed.
 */
#include "engine/desktop/window/V4lCameraDevices.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

// The process id in the name keeps test processes running side by side apart. The destructor
// removes the folder with its contents, also when an assertion leaves the test early.
struct DeviceFolder {
    std::filesystem::path Path =
        std::filesystem::temp_directory_path() / ("tp-v4l-test-" + std::to_string(::getpid()));
    DeviceFolder() { std::filesystem::create_directories(Path); }
    ~DeviceFolder() { std::filesystem::remove_all(Path); }
    void File(const std::string& name) { std::ofstream(Path / name) << "not a device\n"; }
};

}  // namespace

// A folder without cameras, or with files named like devices that are none, lists nothing:
// the camera view then says "No camera detected".
TEST(V4lCameraDevices, ListsOnlyVideoNodesThatCapture) {
    DeviceFolder folder;
    Engine::V4lCameraDevices devices(folder.Path);
    EXPECT_TRUE(devices.Devices().empty());
    // "video0" has a proper device name, so only its being an ordinary file keeps it out; the
    // others already differ in name.
    for (const char* name : {"video0", "video", "videoX", "video1a", "media0"}) folder.File(name);
    EXPECT_TRUE(devices.Devices().empty());
    EXPECT_TRUE(Engine::V4lCameraDevices(folder.Path / "missing").Devices().empty());
}

TEST(V4lCameraDevices, OpensNothingOutsideItsFolderOrThatIsNoCamera) {
    DeviceFolder folder;
    folder.File("video0");
    Engine::V4lCameraDevices devices(folder.Path);
    EXPECT_EQ(devices.Open({(folder.Path / "video0").string(), "file", true}, 64, 48), nullptr);
    EXPECT_EQ(devices.Open({"/etc/passwd", "passwd", true}, 64, 48), nullptr);
    // This path begins with the folder's own text yet leads out of it, so comparing prefixes would
    // not be enough.
    EXPECT_EQ(devices.Open({(folder.Path / ".." / "video0").string(), "up", true}, 64, 48), nullptr);
}
