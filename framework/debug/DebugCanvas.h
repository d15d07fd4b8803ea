#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"

#include <string>

namespace Vesk {

/// The developer's way in: an object kept across scene loads that hides its panel at start,
/// loads the start scene on its first frame, and shows the panel once the primary pointer has
/// been held in the top-right corner (100 × 100 screen pixels) for more than 2 seconds.
class DebugCanvas : public Engine::Behaviour {
public:
    static constexpr float HoldSeconds = 2.0f;
    static constexpr float CornerSize = 100.0f;

    void SetPanelObj(Engine::SceneObject* panel) { m_PanelObj = Engine::Ref<Engine::SceneObject>(panel); }
    /// The scene loaded on the first frame, as a name under Scenes/ ("Start" by default);
    /// empty loads none (a program that loads its own scene).
    const std::string& StartScene() const { return m_StartScene; }
    void SetStartScene(std::string name) { m_StartScene = std::move(name); }
    /// Seconds of the current corner press.
    float Timer() const { return m_Timer; }

    static void Describe(Engine::TypeBuilder<DebugCanvas>& b);

protected:
    void OnCreate() override;
    void OnFirstFrame() override;

private:
    void OnFrame() override;

    Engine::Ref<Engine::SceneObject> m_PanelObj;
    float m_Timer = 0;
    std::string m_StartScene = "Start";
};

}  // namespace Vesk
