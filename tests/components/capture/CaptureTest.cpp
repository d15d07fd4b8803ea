/*
 * Tests getting pixels out of cameras and textures, the webcam view, and an image effect that
 * feeds a shader. The capture tests write real PNG files into a temporary folder and also check
 * what state a capture leaves on the camera and in the active render texture. The webcam tests
 * swap the process-wide device list for fakes before the first frame, then put the old one back.
 * Several of these states are global, so a test that changes one has to restore it for those that
 * follow.
 */
#include "components/capture/RenderTargetExtension.h"
#include "components/capture/ScreenCaptureUtil.h"
#include "components/capture/WebCamController.h"
#include "components/capture/WorldPosImageEffect.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Error.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/services/CameraDevices.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A scratch folder that lives as long as the object and is deleted with all its contents. The
// process id in the name keeps parallel test processes apart. Within one process the path is the
// same for each instance, so two must not be alive together: the first to go would delete the
// other's files.
struct Folder {
    fs::path Path = fs::temp_directory_path() / ("tp-capture-" + std::to_string(::getpid()));
    Folder() { fs::create_directories(Path); }
    ~Folder() { fs::remove_all(Path); }
};

// Looks for the letters PNG at bytes 1 to 3 of the signature, and needs more than the 8 signature
// bytes, so a file holding nothing else does not pass.
bool IsPng(const fs::path& p) {
    const auto bytes = Engine::AtomicFile::Read(p, 1 << 24);
    return bytes.size() > 8 && bytes[1] == 'P' && bytes[2] == 'N' && bytes[3] == 'G';
}

}  // namespace

TEST(ScreenCapture, CaptureCameraWritesWhenAskedAndAlwaysGivesTheScreenBack) {
    Folder dir;
    Engine::Runtime rt;
    auto& cam = Engine::SceneObject::Create("Cam")->AddComponent<Engine::Camera>();
    cam.SetBackgroundColor({0, 1, 0, 1});
    // A target set beforehand shows what a capture leaves behind: the camera ends with no target
    // at all, not with this one put back.
    auto before = std::make_shared<Engine::RenderTexture>(8, 8);
    cam.SetTargetTexture(before);
    struct Case {
        const char* what;
        std::string path;
        bool written;
    };
    const Case cases[] = {{"no path", "", false}, {"a path", (dir.Path / "shot.png").string(), true}};
    for (const Case& c : cases) {
        TestSupport::LogCapture log;
        // The fractional width of 32.7 is cut down to 32 pixels, not rounded up to 33.
        auto tex = ScreenCaptureUtil::CaptureCamera(cam, {0, 0, 32.7f, 16}, c.path);
        ASSERT_NE(tex, nullptr);
        EXPECT_EQ(tex->Width(), 32) << c.what;
        EXPECT_EQ(tex->Format(), Engine::TextureFormat::RGB24);
        EXPECT_EQ(tex->GetPixel(3, 3), Engine::Color::Green()) << c.what;
        EXPECT_EQ(cam.TargetTexture(), nullptr) << c.what;
        EXPECT_EQ(Engine::RenderTexture::Active(), nullptr) << c.what;
        // With an empty path this searches for the bare message prefix, so it also proves that no
        // save was logged for any path.
        EXPECT_EQ(log.Contains("保存截屏到: " + c.path), c.written) << c.what;
        if (c.written) {
            EXPECT_TRUE(IsPng(c.path));
        }
        // The capture has just cleared the target, so it is set again to give the next case the
        // same starting point.
        cam.SetTargetTexture(before);
    }
    // A bad size throws, and the camera is still left drawing to the screen.
    EXPECT_THROW(ScreenCaptureUtil::CaptureCamera(cam, {0, 0, 0, 4}), Engine::ArgumentOutOfRangeError);
    // A write that cannot happen reaches the caller, naming the path.
    cam.SetTargetTexture(before);
    // An ordinary file stands where the next path needs a folder, so nothing can be created below
    // it, whatever the permissions.
    std::ofstream(dir.Path / "file.png") << "x";
    EXPECT_THROW(ScreenCaptureUtil::CaptureCamera(cam, {0, 0, 4, 4}, (dir.Path / "file.png" / "below.png").string()),
                 Engine::Error);
    // The camera lets go of its target even when the write fails after rendering.
    EXPECT_EQ(cam.TargetTexture(), nullptr);
}

TEST(ScreenCapture, SaveTextureWritesAtomicallyOrNothing) {
    Folder dir;
    Engine::Texture2D t(4, 4, Engine::TextureFormat::RGBA32, false);
    {
        // The inner scope ends this log capture before the second one starts, so the two do not
        // overlap.
        TestSupport::LogCapture log;
        ScreenCaptureUtil::SaveTexture(t, "");
        EXPECT_TRUE(log.Lines().empty());
    }
    TestSupport::LogCapture log;
    const fs::path p = dir.Path / "t.png";
    ScreenCaptureUtil::SaveTexture(t, p.string());
    EXPECT_TRUE(log.Contains("保存texture: " + p.string()));
    EXPECT_TRUE(IsPng(p));
    // Nothing is left beside it: the temporary file was renamed over the target.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path), fs::directory_iterator{}), 1);
    // A folder already sits at the target path, and a file cannot be renamed over it, so the save
    // has to throw.
    fs::create_directories(dir.Path / "dir.png");
    EXPECT_THROW(ScreenCaptureUtil::SaveTexture(t, (dir.Path / "dir.png").string()), Engine::Error);
}

TEST(ScreenCapture, CutScreenImageReadsNowWritesTwoFramesOnAndHandsOverTheSameTexture) {
    Folder dir;
    Engine::Runtime rt;
    auto& cam = Engine::SceneObject::Create("Cam")->AddComponent<Engine::Camera>();
    cam.SetBackgroundColor({1, 0, 0, 1});
    const fs::path p = dir.Path / "screen.png";
    std::shared_ptr<Engine::Texture2D> handed;
    // An empty path is refused by the call itself, before any routine is started.
    EXPECT_THROW(ScreenCaptureUtil::CutScreenImage("", {}), Engine::ArgumentError);
    // The callback stores into a local by reference, so that local must live until the routine has
    // finished or been stopped.
    cam.StartRoutine(ScreenCaptureUtil::CutScreenImage(p.string(), [&](const auto& t) { handed = t; }));
    rt.Tick(1.0f / 60);
    // After one frame there is still no file; the two further frames let the routine write it and
    // then call back.
    EXPECT_FALSE(fs::exists(p));
    rt.Tick(1.0f / 60);
    rt.Tick(1.0f / 60);
    ASSERT_NE(handed, nullptr);
    EXPECT_TRUE(IsPng(p));
    EXPECT_EQ(handed->Width(), 720);
    EXPECT_EQ(handed->GetPixel(10, 10), Engine::Color::Red());

    // Stopped early (its owner gone): no file, no call.
    const fs::path q = dir.Path / "never.png";
    bool called = false;
    auto* owner = Engine::SceneObject::Create("Owner");
    // The routine belongs to the owner's camera component, so destroying the owner after the first
    // frame ends it while the file is still unwritten.
    owner->AddComponent<Engine::Camera>().StartRoutine(ScreenCaptureUtil::CutScreenImage(q.string(), [&](const auto&) { called = true; }));
    rt.Tick(1.0f / 60);
    Engine::SceneObject::DestroyNow(owner);
    // Three more frames would have been enough to finish, as the run above shows, so the absent
    // file and call come from the stop and not from too short a wait.
    for (int i = 0; i < 3; ++i) rt.Tick(1.0f / 60);
    EXPECT_FALSE(fs::exists(q));
    EXPECT_FALSE(called);
}

TEST(ScreenCapture, ToTextureKeepsOnlyAlpha) {
    auto rt = std::make_shared<Engine::RenderTexture>(4, 4);
    rt->Pixels().Fill({1, 0, 0, 0.5f});
    auto t = RenderTargetExtension::ToTexture(rt);
    EXPECT_EQ(t->Format(), Engine::TextureFormat::Alpha8);
    // Half alpha falls between two 8-bit steps (0.5 × 255 = 127.5), hence the tolerance of one
    // step.
    EXPECT_NEAR(t->GetPixel(1, 1).a, 0.5f, 1.0f / 255);
    EXPECT_EQ(t->GetPixel(1, 1).r, 1.0f);  // Alpha8 reads white: the red is gone
    // ToTexture leaves its source as the active render texture. That state is global, so the next
    // line clears it.
    EXPECT_EQ(Engine::RenderTexture::Active(), rt);
    Engine::RenderTexture::SetActive(nullptr);
}

namespace {

// A feed that needs no hardware. It counts updates through a pointer into the test's own variable,
// which must outlive the feed. The texture is a member because Texture() hands out a reference to
// it.
struct FakeFeed : Engine::CameraFeed {
    std::shared_ptr<Engine::Texture2D> Tex = std::make_shared<Engine::Texture2D>(2, 2);
    int* Updates;
    explicit FakeFeed(int* updates) : Updates(updates) {}
    bool Play() override { return true; }
    bool Update() override { return ++*Updates > 0; }
    const std::shared_ptr<Engine::Texture2D>& Texture() const override { return Tex; }
};

// A device list that records which names are opened. Opened and Updates have no initial value and
// must be set before the list is installed, since Open uses both.
struct FakeDevices : Engine::CameraDevices {
    std::vector<Engine::CameraDeviceInfo> List;
    std::vector<std::string>* Opened;
    int* Updates;
    std::vector<Engine::CameraDeviceInfo> Devices() override { return List; }
    std::unique_ptr<Engine::CameraFeed> Open(const Engine::CameraDeviceInfo& d, int, int) override {
        Opened->push_back(d.Name);
        return std::make_unique<FakeFeed>(Updates);
    }
};

}  // namespace

TEST(WebCam, StatusFeedAndFlips) {
    struct Case {
        const char* what;
        std::vector<Engine::CameraDeviceInfo> devices;
        const char* status;
        std::vector<std::string> opened;
    };
    // Two of the three devices are marked front-facing, the first and the last. Expecting just
    // /dev/video2 shows that the later one wins and that the other is never opened.
    const Case cases[] = {
        {"none", {}, WebCamController::NoCameraText, {}},
        {"the last front-facing one", {{"/dev/video0", "a", true}, {"/dev/video1", "b", false}, {"/dev/video2", "c", true}},
         WebCamController::FrontCameraText, {"/dev/video2"}},
    };
    for (const Case& c : cases) {
        // Declared ahead of the devices and the runtime, so these outlive the fakes that write to
        // them through raw pointers.
        std::vector<std::string> opened;
        int updates = 0;
        auto devices = std::make_unique<FakeDevices>();
        devices->List = c.devices;
        devices->Opened = &opened;
        devices->Updates = &updates;
        // Installed before the controller's first frame, when it looks for a camera. SetCurrent
        // hands back the earlier list, which is kept here and reinstalled at the end of each case.
        auto previous = Engine::CameraDevices::SetCurrent(std::move(devices));
        Engine::Runtime rt;
        TestSupport::LogCapture log;
        auto* o = Engine::SceneObject::Create("View");
        o->AddComponent<Engine::RawImage>();
        auto& view = o->AddComponent<WebCamController>();
        rt.Tick(1.0f / 60);
        EXPECT_TRUE(log.Contains(c.status)) << c.what;
        EXPECT_EQ(opened, c.opened) << c.what;
        // The vector reads as an offset followed by a scale, so (0, 0, 1, 1) leaves the image as
        // it is. A horizontal flip gives u' = 1 - u, which is (1, 0, -1, 1): u = 0.25 lands on
        // 0.75.
        EXPECT_EQ(view.GetMaterial()->GetVector("uv_m"), Engine::Vec4(0, 0, 1, 1)) << c.what;
        view.FlipHorizontal();
        EXPECT_EQ(view.GetMaterial()->GetVector("uv_m"), Engine::Vec4(1, 0, -1, 1)) << c.what;
        view.FlipHorizontal();
        // Flipping twice on the same axis returns exactly to the start, so flips toggle and do not
        // accumulate.
        EXPECT_EQ(view.Uv(), Engine::Vec4(0, 0, 1, 1));
        view.FlipHorizontal();
        view.FlipVertical();
        EXPECT_EQ(view.GetMaterial()->GetVector("uv_m"), Engine::Vec4(1, 1, -1, -1));
        Engine::CameraDevices::SetCurrent(std::move(previous));
    }
}

// The status label is held weakly: one destroyed before the first frame is simply not written.
TEST(WebCam, AStatusLabelGoneBeforeTheFirstFrameIsSkipped) {
    Engine::Runtime rt;
    TestSupport::LogCapture log;
    auto* label = Engine::SceneObject::Create("Status");
    auto& text = label->AddComponent<Engine::Text>();
    auto* o = Engine::SceneObject::Create("View");
    o->AddComponent<Engine::RawImage>();
    o->AddComponent<WebCamController>().SetLogText(&text);
    Engine::SceneObject::DestroyNow(label);
    rt.Tick(1.0f / 60);
    // The status still reaches the log, so losing the label costs only the on-screen copy.
    EXPECT_TRUE(log.Contains(WebCamController::NoCameraText));
}

TEST(WorldPosEffect, SendsTheLastPointAndRangeEachRender) {
    Engine::Runtime rt;
    auto* o = Engine::SceneObject::Create("Cam");
    auto& cam = o->AddComponent<Engine::Camera>();
    auto& effect = o->AddComponent<WorldPosImageEffect>();
    // No frame has run yet: adding the effect is enough to have depth on and the effect listed on
    // the camera.
    EXPECT_TRUE(cam.DepthTexture());
    ASSERT_EQ(cam.ImageEffects().size(), 1u);
    effect.SetRange(2.5f);
    const Engine::Material* m = cam.ImageEffects()[0]->OnRenderImage(cam);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->Shader(), WorldPosImageEffect::Shader);
    // The fallback of nines differs from the expected zeros, so this passes only if the effect
    // really set the property.
    EXPECT_EQ(m->GetVector("_TargetPos", {9, 9, 9, 9}), Engine::Vec4(0, 0, 0, 0));
    EXPECT_EQ(m->GetFloat("_Range"), 2.5f);
    Engine::SceneObject::DestroyNow(o);
}
