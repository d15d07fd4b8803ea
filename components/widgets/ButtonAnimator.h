#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerUpHandler.h"

namespace Engine {
class Button;
class StateAnimator;
}  // namespace Engine

/// Drives a button's look through a state animator ("Normal", "Highlighted", "Pressed") from
/// pointer events; without an animator of its own it takes the shared "Animation/Button".
class ButtonAnimator : public Engine::Behaviour,
                       public Engine::IPointerDownHandler,
                       public Engine::IPointerUpHandler,
                       public Engine::IPointerEnterHandler,
                       public Engine::IPointerExitHandler {
public:
    static constexpr const char* ControllerPath = "Animation/Button";
    /// When set, the component does nothing at all (a clip of the button's own plays).
    bool IsPlayClip = false;

    Engine::StateAnimator* Animator() const;
    bool IsPressed() const { return m_IsPressed; }
    bool IsEnter() const { return m_IsEnter; }

    void OnPointerDown(Engine::PointerEventData& e) override;
    void OnPointerUp(Engine::PointerEventData& e) override;
    void OnPointerEnter(Engine::PointerEventData& e) override;
    void OnPointerExit(Engine::PointerEventData& e) override;

protected:
    void OnCreate() override;

private:
    void PlayState(const char* state);

    Engine::Ref<Engine::StateAnimator> m_Animator;
    Engine::Ref<Engine::Button> m_Button;
    bool m_IsPressed = false;
    bool m_IsEnter = false;
};
