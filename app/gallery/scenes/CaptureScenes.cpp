// The component library's captures and camera image. "screen-capture": the button saves the
// screen as a PNG under the data folder and the page shows its path and a thumbnail of it.
// "camera-capture": a press captures what the page camera sees (a red box and a yellow ball, not
// the canvas over them) to a PNG under the data folder and shows it as a thumbnail.
// "camera-view": the front camera's feed (a test card where there is none, with the status the
// view reports), mirrored by the flip buttons, over a row of blocks lit by the world-position
// effect where the pointer last pointed.
#include "app/gallery/GalleryPage.h"
#include "app/gallery/GalleryUi.h"
#include "app/gallery/scenes/SceneComponentScenes.h"

#include "components/capture/ScreenCaptureUtil.h"
#include "components/capture/WebCamController.h"
#include "components/capture/WorldPosImageEffect.h"
#include "engine/core/DataDirectory.h"
#include "engine/core/Error.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

#include <memory>
#include <string>

namespace {

namespace CaptureTint {
constexpr Engine::Color Magenta{0.85f, 0.20f, 0.65f};
constexpr Engine::Color Cyan{0.20f, 0.75f, 0.85f};
constexpr Engine::Color Placeholder{0.30f, 0.32f, 0.38f};
constexpr Engine::Color Block{0.35f, 0.45f, 0.60f};
constexpr Engine::Color Floor{0.22f, 0.25f, 0.30f};
constexpr Engine::Color Box{0.90f, 0.25f, 0.20f};
constexpr Engine::Color Ball{0.95f, 0.85f, 0.25f};
}  // namespace CaptureTint

/// Runs the capture routine on the page and shows what it wrote.
class CaptureButtonHost final : public Engine::Behaviour {
public:
    void Setup(Engine::RawImage& thumbnail, Engine::Text& caption) {
        m_Thumbnail = &thumbnail;
        m_Caption = &caption;
    }
    void Capture() {
        ++m_Shots;
        const std::string path = (Engine::DataDirectory::Get() / "captures" / ("gallery-" + std::to_string(m_Shots) + ".png")).string();
        m_Caption->SetText("Saving...");
        StartRoutine(ScreenCaptureUtil::CutScreenImage(path, [this, path](const std::shared_ptr<Engine::Texture2D>& shot) {
            m_Thumbnail->SetTexture(shot);
            m_Thumbnail->SetColor(Engine::Color::White());
            m_Caption->SetText("Saved to:\n" + path);
        }));
    }

private:
    Engine::RawImage* m_Thumbnail = nullptr;
    Engine::Text* m_Caption = nullptr;
    int m_Shots = 0;
};

void BuildScreenCapture(Gallery::Page& page) {
    using namespace Gallery::Ui;
    Engine::SceneObject& content = page.Content();
    Panel(content, "Left", {40, 640, 310, 440}, CaptureTint::Magenta);
    Panel(content, "Right", {370, 640, 310, 440}, CaptureTint::Cyan);
    Label(content, "Note", {60, 1000, 280, 60}, "Captured", 30);
    // A quarter of the 720 × 1320 screen.
    Engine::SceneObject& frame = Rect(content, "Thumbnail", {40, 100, 180, 330});
    auto& thumbnail = frame.AddComponent<Engine::RawImage>();
    thumbnail.SetColor(CaptureTint::Placeholder);
    Engine::Text& caption = Label(content, "Path", {240, 100, 450, 330}, "No capture yet", 22, Engine::TextAnchor::UpperLeft);
    auto& host = content.AddComponent<CaptureButtonHost>();
    host.Setup(thumbnail, caption);
    TextButton(content, "Capture", {40, 500, 640, 100}, "Save screenshot", [&host] { host.Capture(); }, 32);
}

/// An unlit shape in front of the page camera, so its colour is the same wherever it is drawn.
void Shape(const std::string& name, std::shared_ptr<Engine::Mesh> mesh, Engine::Vec3 at, Engine::Color colour) {
    Engine::SceneObject* o = Engine::SceneObject::Create(name);
    o->GetTransform().SetPosition(at);
    o->AddComponent<Engine::MeshFilter>().SetMesh(std::move(mesh));
    auto m = std::make_shared<Engine::Material>("Unlit/Color");
    m->SetColor(colour);
    o->AddComponent<Engine::MeshRenderer>().SetSharedMaterial(m);
}

void BuildCameraCapture(Gallery::Page& page) {
    using namespace Gallery::Ui;
    Engine::SceneObject& content = page.Content();
    Label(content, "Hint", {24, 1070, 672, 48}, "The capture holds the camera's picture, not the canvas.", 22,
          Engine::TextAnchor::MiddleLeft, Colors::Dim);
    // The page camera sees 20 units from bottom to top: these sit in the free band above the button.
    Shape("Box", Engine::Mesh::Box({2.5f, 2.5f, 2.5f}), {-2.5f, 3.5f, 0}, CaptureTint::Box);
    Shape("Ball", Engine::Mesh::Sphere(1.4f), {2.5f, 3.5f, 0}, CaptureTint::Ball);
    Engine::SceneObject& frame = Rect(content, "Thumbnail", {40, 100, 180, 330});
    auto& thumbnail = frame.AddComponent<Engine::RawImage>();
    thumbnail.SetColor(CaptureTint::Placeholder);
    Engine::Text& caption = Label(content, "Path", {240, 100, 450, 330}, "No capture yet", 22, Engine::TextAnchor::UpperLeft);
    Engine::Camera& camera = page.Camera();
    auto shots = std::make_shared<int>(0);
    TextButton(content, "Capture", {40, 500, 640, 100}, "Capture camera", [&camera, &thumbnail, &caption, shots] {
        const std::string path =
            (Engine::DataDirectory::Get() / "captures" / ("camera-" + std::to_string(++*shots) + ".png")).string();
        const Engine::Rect screen{0, 0, static_cast<float>(Engine::Screen::Width()), static_cast<float>(Engine::Screen::Height())};
        auto shot = ScreenCaptureUtil::CaptureCamera(camera, screen);
        thumbnail.SetTexture(shot);
        thumbnail.SetColor(Engine::Color::White());
        try {
            ScreenCaptureUtil::SaveTexture(*shot, path);
            caption.SetText("Saved to:\n" + path);
        } catch (const Engine::Error& e) {
            caption.SetText(std::string("Not saved:\n") + e.what());
        }
    }, 32);
}

/// Four coloured quarters, so a mirrored feed shows which way it turned.
std::shared_ptr<Engine::Texture2D> TestCard() {
    auto card = std::make_shared<Engine::Texture2D>(64, 64, Engine::TextureFormat::RGB24, false);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const bool right = x >= 32, top = y >= 32;
            card->SetPixel(x, y, top ? (right ? Engine::Color{0.2f, 0.4f, 0.95f} : Engine::Color{0.92f, 0.22f, 0.2f})
                                     : (right ? Engine::Color{0.95f, 0.85f, 0.2f} : Engine::Color{0.25f, 0.8f, 0.3f}));
        }
    card->SetFilter(Engine::FilterMode::Point);
    card->Apply();
    return card;
}

Engine::SceneObject& LitBlock(const std::string& name, Engine::Vec3 at, Engine::Vec3 size, Engine::Color colour) {
    Engine::SceneObject* o = Engine::SceneObject::Create(name);
    o->GetTransform().SetPosition(at);
    o->AddComponent<Engine::MeshFilter>().SetMesh(Engine::Mesh::Box(size));
    auto& r = o->AddComponent<Engine::MeshRenderer>();
    auto m = std::make_shared<Engine::Material>("Unlit/Color");
    m->SetColor(colour);
    r.SetSharedMaterial(m);
    o->AddComponent<Engine::BoxCollider>().SetSize(size);
    return *o;
}

void BuildCameraView(Gallery::Page& page) {
    using namespace Gallery::Ui;
    Engine::SceneObject& content = page.Content();
    Engine::Text& status = Label(content, "Status", {60, 1070, 600, 48}, "", 28);
    Engine::SceneObject& view = Rect(content, "Feed", {60, 580, 600, 480});
    view.AddComponent<Engine::RawImage>().SetTexture(TestCard());
    auto& camera = view.AddComponent<WebCamController>();
    camera.SetLogText(&status);
    TextButton(content, "FlipH", {60, 490, 290, 70}, "Flip horizontal", [&camera] { camera.FlipHorizontal(); }, 26);
    TextButton(content, "FlipV", {370, 490, 290, 70}, "Flip vertical", [&camera] { camera.FlipVertical(); }, 26);
    Label(content, "Hint", {24, 12, 672, 44}, "Click the blocks: the effect lights what lies near that point.", 22,
          Engine::TextAnchor::MiddleLeft, Colors::Dim);

    // Under the canvas, in the lower part of the page: a wall and a row of blocks in front.
    Engine::PhysicsWorld::Install(Engine::Runtime::Get());
    LitBlock("Wall", {0, -6.3f, 1}, {10, 5.6f, 0.2f}, CaptureTint::Floor);
    for (int i = 0; i < 5; ++i) LitBlock("Block", {-4.0f + 2.0f * static_cast<float>(i), -6.5f, 0}, {1.4f, 1.4f, 1.4f}, CaptureTint::Block);
    auto& effect = page.Camera().Owner().AddComponent<WorldPosImageEffect>();
    effect.SetRange(1.5f);
}

}  // namespace

namespace Gallery {

void AddCaptureScenes(Catalog& catalog) {
    catalog.Add({"screen-capture", "Screen capture", "Save screenshot writes a PNG under the data folder",
                 BuildScreenCapture});
    catalog.Add({"camera-capture", "Camera capture", "Capture camera saves what the page camera sees as a PNG",
                 BuildCameraCapture});
    catalog.Add({"camera-view", "Camera view and world-position effect",
                 "The front camera's feed with flips; click the blocks to light them", BuildCameraView});
}

}  // namespace Gallery
