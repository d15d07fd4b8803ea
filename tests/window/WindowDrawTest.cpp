// What the window draws through the GPU device: a slab's face with its mask, a camera's image
// effect, the screen as last shown read back for captures, and a camera captured into a render
// target.
#include "tests/window/GlContext.h"

#include "components/capture/ScreenCaptureUtil.h"
#include "components/slab/CircleClipper.h"
#include "components/slab/DestructibleTrunk.h"
#include "components/slab/DestructibleTrunkFaceRenderer.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/desktop/window/GlGraphics.h"
#include "engine/desktop/window/GlRenderer.h"
#include "engine/desktop/window/GpuCameraCapture.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture2D.h"

namespace {

// No quad in these tests has this colour, so a pixel near it means that nothing was drawn there.
constexpr Engine::Color Background{0.1f, 0.2f, 0.6f, 1};

/// A GL context, the renderer and the GPU device installed, and a scene with an orthographic
/// camera at z = -10 seeing world units -5..5 upright.
class WindowDraw : public ::testing::Test {
protected:
    // The order is fixed: the context must be current before the renderer and device initialise,
    // and the device must be installed before the Runtime creates anything that draws with it. A
    // skip or failed assertion here keeps the test body from running, but TearDown still runs.
    void SetUp() override {
        m_Window = WindowTest::OpenGl();
        if (!m_Window) GTEST_SKIP() << "no display for a GL context";
        std::string error;
        ASSERT_TRUE(m_Renderer.Init(error)) << error;
        auto gl = std::make_unique<Engine::GlGraphics>();
        ASSERT_TRUE(gl->Init(error)) << error;
        // Ownership passes to SetCurrent on the next line, so this plain pointer is kept for calls
        // specific to the GL device. It is valid until TearDown swaps the device out.
        m_Gl = gl.get();
        m_Previous = Engine::Graphics::SetCurrent(std::move(gl));
        // Lets the renderer find the GPU side of a texture that the device has drawn into, such as
        // a slab's mask.
        m_Renderer.SetTargetTextures([this](const Engine::Texture2D& t) { return m_Gl->TargetTexture(t); });
        m_Runtime = std::make_unique<Engine::Runtime>();
        auto* eye = Engine::SceneObject::Create("Camera");
        eye->GetTransform().SetPosition({0, 0, -10});
        m_Camera = &eye->AddComponent<Engine::Camera>();
        m_Camera->SetOrthographic(true);
        m_Camera->SetBackgroundColor(Background);
    }
    void TearDown() override {
        // The scene goes first, while the device it drew with is still installed. m_Gl is null if
        // SetUp stopped before the device was ready, and then there is nothing to put back.
        m_Runtime.reset();
        if (m_Gl) Engine::Graphics::SetCurrent(std::move(m_Previous));
    }

    /// Draws a frame, keeps it as shown and reads the screen back at the logical size.
    std::unique_ptr<Engine::Texture2D> Shoot() {
        const Engine::Vec2 drawable = m_Window->DrawableSize();
        const Engine::Rect viewport{0, 0, drawable.x, drawable.y};
        m_Renderer.Render(drawable, viewport);
        // Must come after Render and before ReadScreen, which reads the frame kept here.
        m_Gl->KeepShownFrame(viewport);
        auto shot = std::make_unique<Engine::Texture2D>(Engine::Screen::Width(), Engine::Screen::Height(),
                                                        Engine::TextureFormat::RGB24, false);
        Engine::Graphics::Current().ReadScreen(*shot);
        return shot;
    }
    /// The screen pixel showing world point (x, y) of the plane z = 0.
    Engine::Color At(const Engine::Texture2D& shot, float x, float y) const {
        // Goes through the camera, so tests can name world points whatever the window's size or
        // aspect.
        const Engine::Vec3 p = m_Camera->WorldToScreenPoint({x, y, 0});
        return shot.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    /// The camera's square capture of `CaptureSide` pixels, where it shows world point (x, y).
    static Engine::Color Captured(const Engine::Texture2D& capture, float x, float y) {
        // Maps world -5..5 to pixels 0..64: 0 gives 32, 4.25 gives 59 and -4.5 gives 3. World 5
        // itself would give 64, one past the last pixel. Both axes share the formula because the
        // capture is square.
        auto pixel = [](float world) { return static_cast<int>((world / 5.0f + 1.0f) * 0.5f * CaptureSide); };
        return capture.GetPixel(pixel(x), pixel(y));
    }
    std::shared_ptr<Engine::Texture2D> Capture() {
        return ScreenCaptureUtil::CaptureCamera(*m_Camera, {0, 0, CaptureSide, CaptureSide});
    }
    static constexpr float CaptureSide = 64;

    // Each quad gets a material of its own, so recolouring one leaves the others alone. It starts
    // at the origin, and the returned reference belongs to the scene, so it ends with the Runtime.
    Engine::MeshRenderer& Quad(Engine::Vec2 size, Engine::Color colour) {
        auto* o = Engine::SceneObject::Create("Quad");
        o->AddComponent<Engine::MeshFilter>().SetMesh(Engine::Mesh::Quad(size));
        auto& r = o->AddComponent<Engine::MeshRenderer>();
        auto m = std::make_shared<Engine::Material>("Unlit/Color");
        m->SetColor("_Color", colour);
        r.SetSharedMaterial(m);
        return r;
    }

    // Borrowed from the static in OpenGl, which keeps the window across tests; the fixture must
    // not delete it.
    Engine::DesktopWindow* m_Window = nullptr;
    Engine::GlRenderer m_Renderer;
    Engine::GlGraphics* m_Gl = nullptr;
    std::unique_ptr<Engine::Graphics> m_Previous;
    std::unique_ptr<Engine::Runtime> m_Runtime;
    Engine::Camera* m_Camera = nullptr;
};

// The tolerance of 0.03 is about 7 steps of an 8-bit channel, enough to absorb rounding. Alpha is
// not compared.
bool Near(Engine::Color a, Engine::Color b) {
    return std::abs(a.r - b.r) < 0.03f && std::abs(a.g - b.g) < 0.03f && std::abs(a.b - b.b) < 0.03f;
}

// Hands the camera a pointer to its own member, so it must stay alive while attached. The tests
// remove it from the camera before it goes out of scope.
class FixedEffect final : public Engine::ImageEffect {
public:
    Engine::Material Material{"Hidden/WorldPosHighlight"};
    bool Skip = false;
    const Engine::Material* OnRenderImage(const Engine::Camera&) override { return Skip ? nullptr : &Material; }
};

}  // namespace

TEST_F(WindowDraw, TheScreenReadIsTheFrameShown) {
    Quad({2, 2}, {1, 0, 0, 1});
    auto shot = Shoot();
    EXPECT_TRUE(Near(At(*shot, 0, 0), {1, 0, 0, 1}));
    EXPECT_TRUE(Near(At(*shot, 0, 4), Background));
}

TEST_F(WindowDraw, ASlabFaceShowsItsCutsAsHoles) {
    auto* o = Engine::SceneObject::Create("Slab");
    // The slab grows from its corner, so 8 units from (-4, -4) centre it on the origin. The cutter
    // stays at the origin with radius 2: (0, 0) falls in the hole, and (0, 3.5) is outside it but
    // still on the slab.
    o->GetTransform().SetPosition({-4, -4, 0});
    o->AddComponent<DestructibleTrunkFaceRenderer>();
    DestructibleTrunk::Settings s;
    s.ResolutionX = s.ResolutionY = 8;
    s.FaceMaterial = std::make_shared<Engine::Material>("Unlit/Color");
    s.FaceMaterial->SetColor("_Color", {1, 1, 1, 1});
    auto& slab = o->AddComponent<DestructibleTrunk>(s);
    auto* cutter = Engine::SceneObject::Create("Cutter");
    slab.ExecuteClip(cutter->AddComponent<CircleClipper>(2.0f, 36), ClipType::Sub);
    auto shot = Shoot();
    EXPECT_TRUE(Near(At(*shot, 0, 0), Background)) << "the cut shows what lies behind";
    EXPECT_TRUE(Near(At(*shot, 0, 3.5f), {1, 1, 1, 1})) << "the slab stands beside the cut";
}

TEST_F(WindowDraw, TheWorldPositionEffectLightsWhatLiesInItsRange) {
    // The quad reaches 4 units from the centre, so both sample points lie on it: 0.5 is within the
    // range of 2 and 3 is beyond it. Grey has equal red and blue, so red well above blue can only
    // come from the effect.
    Quad({8, 8}, {0.2f, 0.2f, 0.2f, 1});
    FixedEffect effect;
    effect.Material.SetVector("_TargetPos", {0, 0, 0, 0});
    effect.Material.SetFloat("_Range", 2);
    m_Camera->AddImageEffect(effect);
    auto lit = Shoot();
    const Engine::Color centre = At(*lit, 0, 0.5f), outside = At(*lit, 0, 3);
    EXPECT_GT(centre.r, centre.b + 0.3f) << "within range the effect glows";
    EXPECT_TRUE(Near(outside, {0.2f, 0.2f, 0.2f, 1})) << "beyond the range the image stays";
    effect.Skip = true;
    auto plain = Shoot();
    EXPECT_TRUE(Near(At(*plain, 0, 0.5f), {0.2f, 0.2f, 0.2f, 1})) << "an effect without a material passes the image on";
    m_Camera->RemoveImageEffect(effect);
}

TEST_F(WindowDraw, ACapturedCameraShowsWhatItSees) {
    // For as long as this object lives, it is the hook that draws the camera into render targets,
    // so it must exist before Capture is called.
    Engine::GpuCameraCapture capture(m_Renderer, *m_Gl);
    Quad({2, 2}, {1, 0, 0, 1});
    // The band covers y from 3.75 to 4.75, near one edge only. With the rows reversed, pixel row
    // 59 would hold what belongs in row 4, which is background.
    Quad({10, 1}, {0, 1, 0, 1}).GetTransform().SetPosition({0, 4.25f, 0});
    auto shot = Capture();
    EXPECT_TRUE(Near(Captured(*shot, 0, 0), {1, 0, 0, 1})) << "the box the camera sees, not only its background";
    EXPECT_TRUE(Near(Captured(*shot, 0, 4.25f), {0, 1, 0, 1})) << "the top band at the top: rows come back bottom first";
    EXPECT_TRUE(Near(Captured(*shot, -4.5f, -4.5f), Background));
}

TEST_F(WindowDraw, ACapturedCameraHidesWhatLiesBehindWithoutTargetDepthBits) {
    Engine::GpuCameraCapture capture(m_Renderer, *m_Gl);
    // Drawn first, so only the depth test keeps the far quad from covering it.
    Quad({2, 2}, {1, 0, 0, 1});
    // The camera looks from z = -10, so z = 2 is farther away than the red quad at 0. At (0, 3)
    // only this larger quad is present.
    Quad({8, 8}, {0, 1, 0, 1}).GetTransform().SetPosition({0, 0, 2});
    auto shot = Capture();
    EXPECT_TRUE(Near(Captured(*shot, 0, 0), {1, 0, 0, 1})) << "the near quad in front";
    EXPECT_TRUE(Near(Captured(*shot, 0, 3), {0, 1, 0, 1})) << "the far quad around it";
}

TEST_F(WindowDraw, ACapturedCameraRunsItsImageEffects) {
    Engine::GpuCameraCapture capture(m_Renderer, *m_Gl);
    Quad({8, 8}, {0.2f, 0.2f, 0.2f, 1});
    FixedEffect effect;
    effect.Material.SetVector("_TargetPos", {0, 0, 0, 0});
    effect.Material.SetFloat("_Range", 2);
    m_Camera->AddImageEffect(effect);
    auto shot = Capture();
    m_Camera->RemoveImageEffect(effect);
    const Engine::Color centre = Captured(*shot, 0, 0.5f);
    EXPECT_GT(centre.r, centre.b + 0.3f) << "the effect's result lands in the target";
    EXPECT_TRUE(Near(Captured(*shot, 0, 3), {0.2f, 0.2f, 0.2f, 1}));
}

TEST_F(WindowDraw, ACameraSeeingItsOwnTargetShowsWhatTheTargetHeldBefore) {
    Engine::GpuCameraCapture capture(m_Renderer, *m_Gl);
    auto target = std::make_shared<Engine::RenderTexture>(static_cast<int>(CaptureSide), static_cast<int>(CaptureSide));
    // Green is the picture held before the render; Apply passes the filled pixels on for drawing.
    target->Pixels().Fill({0, 1, 0, 1});
    target->Pixels().Apply();
    Engine::MeshRenderer& monitor = Quad({4, 4}, {1, 1, 1, 1});
    // This shared_ptr points at the target's pixels but shares ownership of the target itself, so
    // the material keeps the whole target alive. The quad's white colour leaves the texture's
    // green unchanged.
    monitor.SharedMaterial()->SetMainTexture(std::shared_ptr<Engine::Texture2D>(target, &target->Pixels()));
    m_Camera->SetTargetTexture(target);
    m_Camera->Render();
    // Sends the camera back to the screen, so it no longer holds the target.
    m_Camera->SetTargetTexture(nullptr);
    // Read straight from the pixels: the render leaves them holding the picture.
    EXPECT_TRUE(Near(Captured(target->Pixels(), 0, 0), {0, 1, 0, 1})) << "the monitor shows the target's last picture";
    EXPECT_TRUE(Near(Captured(target->Pixels(), 0, 4), Background));
}

TEST_F(WindowDraw, ACaptureBetweenFramesLeavesTheNextFrameAsItWouldBe) {
    Engine::GpuCameraCapture capture(m_Renderer, *m_Gl);
    Engine::MeshRenderer& box = Quad({2, 2}, {1, 0, 0, 1});
    auto before = Shoot();
    // A different frame in between: a frame drawn anywhere but the screen would leave it shown.
    box.GetTransform().SetPosition({0, 3, 0});
    Shoot();
    box.GetTransform().SetPosition({0, 0, 0});
    Capture();
    auto after = Shoot();
    // Compared byte for byte, not with Near: the same scene drawn twice on one device should give
    // identical pixels, so even slight state left behind by the capture shows up.
    EXPECT_EQ(before->RawData(), after->RawData());
    EXPECT_TRUE(Near(At(*after, 0, 0), {1, 0, 0, 1}));
}

TEST_F(WindowDraw, TheCaptureHookGoesBackToTheOneBeforeIt) {
    int before = 0;
    // The counting hook is installed first, so it is the one the window's capture has to hand
    // back.
    auto previous = Engine::RenderTexture::SetRenderHook([&before](const Engine::Camera&, Engine::RenderTexture&) { ++before; });
    Quad({2, 2}, {1, 0, 0, 1});
    {
        Engine::GpuCameraCapture capture(m_Renderer, *m_Gl);
        EXPECT_TRUE(Near(Captured(*Capture(), 0, 0), {1, 0, 0, 1}));
    }
    Capture();
    // The hook holds a reference to the local counter, so it must be replaced before this function
    // returns. The count is 1 because the capture inside the scope went to the window's hook and
    // only the second reached this one.
    Engine::RenderTexture::SetRenderHook(std::move(previous));
    EXPECT_EQ(before, 1) << "the hook before draws again once the window's is gone";
}
