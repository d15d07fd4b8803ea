/*
 * Picks a front camera on the first frame, plays it and hooks its texture to a material held by
 * this component. After that each frame only updates the feed, and the flips rewrite the texture
 * offset and scale and send them to the material. A missing camera, label or image is tolerated:
 * the steps that need it are skipped.
 */
#include "components/capture/WebCamController.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/Screen.h"
#include "engine/services/CameraDevices.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

// Defined here because the header only declares CameraFeed, and unique_ptr needs the whole type to
// delete it.
WebCamController::WebCamController() = default;
WebCamController::~WebCamController() = default;

void WebCamController::SetLogText(Engine::Text* text) { m_LogText = text; }

void WebCamController::SetStatus(const char* text) {
    if (Engine::Text* label = m_LogText.Get()) label->SetText(text);
    Engine::Log::Info(text);
}

void WebCamController::OnFirstFrame() {
    Engine::CameraDevices& devices = Engine::CameraDevices::Current();
    // The chosen pointer refers into this list, so the list has to live until the device is
    // opened.
    const std::vector<Engine::CameraDeviceInfo> list = devices.Devices();
    if (list.empty()) SetStatus(NoCameraText);
    const Engine::CameraDeviceInfo* chosen = nullptr;
    for (const Engine::CameraDeviceInfo& d : list)
        if (d.IsFrontFacing) {
            SetStatus(FrontCameraText);
            chosen = &d;
        }
    // Only the last front-facing device is opened: opening each in turn would hold devices
    // the view never shows.
    if (chosen) m_Feed = devices.Open(*chosen, Engine::Screen::Width(), Engine::Screen::Height());
    // A feed that does not start is dropped, so the code below and OnFrame treat it as no feed.
    if (m_Feed && !m_Feed->Play()) m_Feed.reset();
    auto* image = GetComponent<Engine::RawImage>();
    if (!image) {
        Engine::Log::Warningf("WebCamController on '{}' has no RawImage to show the feed on", Owner().Name());
        return;
    }
    // Cloned so that the feed and the flips do not change other images sharing the material.
    m_Material = image->GetMaterial() ? image->GetMaterial()->Clone() : std::make_shared<Engine::Material>("UI/CameraFeed");
    image->SetMaterial(m_Material);
    if (m_Feed) {
        m_Material->SetMainTexture(m_Feed->Texture());
        image->SetTexture(m_Feed->Texture());
    }
    m_Uv = {0, 0, 1, 1};
    SendUv();
}

void WebCamController::OnFrame() {
    if (m_Feed) m_Feed->Update();
}

void WebCamController::FlipHorizontal() {
    const bool wasZero = m_Uv.x == 0;
    // Offset 1 with scale -1 maps coordinate 0.25 to 1 - 0.25 = 0.75, which mirrors the picture;
    // offset 0 with scale 1 leaves it as it is.
    m_Uv.x = wasZero ? 1.0f : 0.0f;
    m_Uv.z = wasZero ? -1.0f : 1.0f;
    SendUv();
}

void WebCamController::FlipVertical() {
    const bool wasZero = m_Uv.y == 0;
    m_Uv.y = wasZero ? 1.0f : 0.0f;
    m_Uv.w = wasZero ? -1.0f : 1.0f;
    SendUv();
}

void WebCamController::SendUv() {
    if (m_Material) m_Material->SetVector("uv_m", m_Uv);
}

void WebCamController::Describe(Engine::TypeBuilder<WebCamController>& b) {
    b.Base<Engine::Behaviour>().Field("logText", &WebCamController::m_LogText);
}
