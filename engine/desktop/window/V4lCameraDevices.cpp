/*
 * Finds video capture nodes and turns one of them into a feed that fills an RGB24 texture. Devices
 * and Open both hold a node in a DeviceFd, which closes it on an early exit, and ask CaptureCard
 * whether it captures video. Open then settles the frame format with the driver and passes the
 * descriptor to a V4lFeed, which closes it at its own end. Once Play has been called, Update tries
 * one read per call and changes the texture only when a whole frame has arrived.
 */
#include "engine/desktop/window/V4lCameraDevices.h"

#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"

#include <fcntl.h>
#include <libv4l2.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <system_error>
#include <utility>

namespace Engine {

namespace {

/// The N of a "videoN" name, or -1.
int VideoNumber(const std::string& name) {
    constexpr std::string_view prefix = "video";
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return -1;
    int n = -1;
    const char* end = name.data() + name.size();
    auto [ptr, ec] = std::from_chars(name.data() + prefix.size(), end, n);
    // The number must run to the end of the name: "video10" gives 10, while "video1a" stops at the
    // "a" and gives -1.
    return ec == std::errc{} && ptr == end ? n : -1;
}

// Repeats a call that a signal interrupted, so callers see -1 only for other errors.
int Ioctl(int fd, unsigned long request, void* arg) {
    int r;
    do r = v4l2_ioctl(fd, request, arg);
    while (r == -1 && errno == EINTR);
    return r;
}

/// An open device node (character devices only: anything else is no camera), closed with its owner.
class DeviceFd {
public:
    explicit DeviceFd(const std::string& path) {
        struct stat st {};
        if (::stat(path.c_str(), &st) != 0 || !S_ISCHR(st.st_mode)) {
            // Open reports a failure through errno, so a path that is no character device needs a
            // value here too.
            errno = ENODEV;
            return;
        }
        // O_NONBLOCK makes a read without a waiting frame fail with EAGAIN, which V4lFeed::Update
        // counts on.
        m_Fd = v4l2_open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    }
    ~DeviceFd() {
        if (m_Fd >= 0) v4l2_close(m_Fd);
    }
    DeviceFd(const DeviceFd&) = delete;
    DeviceFd& operator=(const DeviceFd&) = delete;
    int Get() const { return m_Fd; }
    // Hands the descriptor to the caller, who must close it; the destructor then finds -1 and
    // closes nothing.
    int Release() { return std::exchange(m_Fd, -1); }

private:
    int m_Fd = -1;
};

/// The device's card name when it captures video, else empty.
std::string CaptureCard(int fd) {
    v4l2_capability cap{};
    if (Ioctl(fd, VIDIOC_QUERYCAP, &cap) != 0) return {};
    // With V4L2_CAP_DEVICE_CAPS set, capabilities covers the whole physical device and device_caps
    // just this node. Testing the former would let in a webcam's metadata node, which delivers no
    // pictures.
    const std::uint32_t caps = (cap.capabilities & V4L2_CAP_DEVICE_CAPS) ? cap.device_caps : cap.capabilities;
    if (!(caps & V4L2_CAP_VIDEO_CAPTURE)) return {};
    const char* card = reinterpret_cast<const char*>(cap.card);
    // The length is bounded by the array, so a name that fills it without a terminating zero is
    // still read correctly.
    return std::string(card, strnlen(card, sizeof cap.card));
}

class V4lFeed final : public CameraFeed {
public:
    // Takes ownership of fd. frameBytes must be at least stride times the height, because Update
    // copies rows out of m_Frame at that spacing.
    V4lFeed(int fd, std::string name, int width, int height, int stride, std::size_t frameBytes)
        : m_Fd(fd), m_Name(std::move(name)), m_Stride(stride), m_Frame(frameBytes),
          m_Texture(std::make_shared<Texture2D>(width, height, TextureFormat::RGB24, false)) {
        m_Texture->SetName(m_Name);
    }
    ~V4lFeed() override { v4l2_close(m_Fd); }
    V4lFeed(const V4lFeed&) = delete;
    V4lFeed& operator=(const V4lFeed&) = delete;

    bool Play() override {
        m_Playing = true;
        return true;
    }

    bool Update() override {
        if (!m_Playing) return false;
        const ssize_t got = v4l2_read(m_Fd, m_Frame.data(), m_Frame.size());
        if (got < 0) {
            // EAGAIN and EINTR just mean no frame this time. Another error is logged once per
            // feed, as Update would otherwise repeat the warning at each call; m_Failed does not
            // stop later reads.
            if (errno != EAGAIN && errno != EINTR && !m_Failed) {
                m_Failed = true;
                Log::Warningf("camera {}: reading a frame failed: {}", m_Name, std::strerror(errno));
            }
            return false;
        }
        const int w = m_Texture->Width(), h = m_Texture->Height();
        // A partial frame is dropped and the texture keeps its last picture. At 640 x 480 with a
        // stride of 1920, fewer than 921600 bytes are too few.
        if (static_cast<std::size_t>(got) < static_cast<std::size_t>(m_Stride) * static_cast<std::size_t>(h)) return false;
        // The camera sends rows from the top; textures keep them from the bottom.
        std::vector<std::uint8_t>& out = m_Texture->WritableData();
        // Texture rows are packed, while camera rows start m_Stride bytes apart; only the pixels
        // are copied and any padding is left behind.
        const std::size_t row = static_cast<std::size_t>(w) * 3;
        for (int y = 0; y < h; ++y)
            std::memcpy(&out[static_cast<std::size_t>(h - 1 - y) * row], &m_Frame[static_cast<std::size_t>(y) * m_Stride], row);
        m_Texture->Apply();
        return true;
    }

    const std::shared_ptr<Texture2D>& Texture() const override { return m_Texture; }

private:
    int m_Fd;
    std::string m_Name;
    int m_Stride;
    std::vector<std::uint8_t> m_Frame;
    std::shared_ptr<Texture2D> m_Texture;
    bool m_Playing = false;
    bool m_Failed = false;
};

}  // namespace

V4lCameraDevices::V4lCameraDevices(std::filesystem::path deviceFolder) : m_Folder(std::move(deviceFolder)) {}

std::vector<CameraDeviceInfo> V4lCameraDevices::Devices() {
    std::vector<std::pair<int, std::filesystem::path>> nodes;
    std::error_code ec;
    // A folder that cannot be read sets ec and ends the loop without throwing, so the result is an
    // empty or shorter list.
    for (std::filesystem::directory_iterator it(m_Folder, ec), end; !ec && it != end; it.increment(ec)) {
        const int n = VideoNumber(it->path().filename().string());
        if (n >= 0) nodes.emplace_back(n, it->path());
    }
    // Sorts by the number first, so video2 comes before video10, which an ordering by name would
    // reverse.
    std::sort(nodes.begin(), nodes.end());
    std::vector<CameraDeviceInfo> out;
    for (const auto& [n, path] : nodes) {
        DeviceFd fd(path.string());
        // A node that cannot be opened is left out, and the search goes on with the next one.
        if (fd.Get() < 0) continue;
        std::string card = CaptureCard(fd.Get());
        if (!card.empty()) out.push_back({path.string(), std::move(card), true});
    }
    return out;
}

std::unique_ptr<CameraFeed> V4lCameraDevices::Open(const CameraDeviceInfo& device, int width, int height) {
    const std::filesystem::path path(device.Name);
    // Requires the node to lie directly in the device folder and to have a name that Devices would
    // list too.
    if (path.parent_path() != m_Folder || VideoNumber(path.filename().string()) < 0) {
        Log::Warningf("camera {}: not a video device of {}", device.Name, m_Folder.string());
        return nullptr;
    }
    DeviceFd fd(device.Name);
    if (fd.Get() < 0) {
        Log::Warningf("camera {}: cannot open: {}", device.Name, std::strerror(errno));
        return nullptr;
    }
    if (CaptureCard(fd.Get()).empty()) {
        Log::Warningf("camera {}: does not capture video", device.Name);
        return nullptr;
    }
    v4l2_format format{};
    format.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    format.fmt.pix.width = static_cast<std::uint32_t>(std::clamp(width, 1, Texture2D::MaxSize));
    format.fmt.pix.height = static_cast<std::uint32_t>(std::clamp(height, 1, Texture2D::MaxSize));
    format.fmt.pix.pixelformat = V4L2_PIX_FMT_RGB24;
    format.fmt.pix.field = V4L2_FIELD_ANY;
    // The driver may change the request and still report success, so the pixel format it wrote
    // back is checked as well.
    if (Ioctl(fd.Get(), VIDIOC_S_FMT, &format) != 0 || format.fmt.pix.pixelformat != V4L2_PIX_FMT_RGB24) {
        Log::Warningf("camera {}: gives no RGB frames", device.Name);
        return nullptr;
    }
    // From here on the driver's size counts, which can differ from the requested one.
    const auto w = static_cast<int>(format.fmt.pix.width), h = static_cast<int>(format.fmt.pix.height);
    // Keeps the stride from falling below a packed row: a width of 640 with bytesperline 0 gives
    // 1920.
    const int stride = std::max(static_cast<int>(format.fmt.pix.bytesperline), w * 3);
    if (w < 1 || h < 1 || w > Texture2D::MaxSize || h > Texture2D::MaxSize) {
        Log::Warningf("camera {}: frame size {} x {} is out of range", device.Name, w, h);
        return nullptr;
    }
    // Takes the larger of the driver's size and stride times height, so the row copies in Update
    // stay inside the buffer.
    const std::size_t bytes = std::max<std::size_t>(format.fmt.pix.sizeimage, static_cast<std::size_t>(stride) * static_cast<std::size_t>(h));
    Log::Infof("camera {} ({}): {} x {}", device.Name, device.Label, w, h);
    return std::make_unique<V4lFeed>(fd.Release(), device.Name, w, h, stride, bytes);
}

}  // namespace Engine
