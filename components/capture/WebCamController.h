#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec4.h"

#include <memory>

namespace Engine {
class CameraFeed;
class Material;
class Text;
}  // namespace Engine

/// Shows the front camera's feed on the RawImage of its own object. On its first frame it
/// lists the devices (Engine::CameraDevices): none sets the status to "No camera detected";
/// each front-facing one sets "Detect front camera" and the last of them is opened at the
/// screen's size and played. The image's material gets the feed as "_MainTex" and the
/// texture-coordinate offset and scale "uv_m" (x, y offset; z, w scale), which the flips change.
class WebCamController : public Engine::Behaviour {
public:
    static constexpr const char* NoCameraText = "No camera detected";
    static constexpr const char* FrontCameraText = "Detect front camera";

    WebCamController();
    ~WebCamController() override;

    void SetLogText(Engine::Text* text);
    /// Mirrors left-right; a second call restores.
    void FlipHorizontal();
    /// Mirrors top-bottom; a second call restores.
    void FlipVertical();

    Engine::Vec4 Uv() const { return m_Uv; }
    const std::shared_ptr<Engine::Material>& GetMaterial() const { return m_Material; }
    Engine::CameraFeed* Feed() const { return m_Feed.get(); }
    static void Describe(Engine::TypeBuilder<WebCamController>& b);

protected:
    void OnFirstFrame() override;

private:
    void OnFrame() override;
    void SetStatus(const char* text);
    void SendUv();

    Engine::Ref<Engine::Text> m_LogText;
    std::unique_ptr<Engine::CameraFeed> m_Feed;
    std::shared_ptr<Engine::Material> m_Material;
    Engine::Vec4 m_Uv{0, 0, 1, 1};
};
