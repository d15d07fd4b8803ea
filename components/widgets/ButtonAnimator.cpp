/*
 * Turns pointer events into animator states. OnCreate finds or makes the animator; the handlers
 * then record whether the pointer is down and inside, and pass the matching state name to
 * PlayState.
 */
#include "components/widgets/ButtonAnimator.h"

#include "engine/animation/StateAnimator.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"

Engine::StateAnimator* ButtonAnimator::Animator() const { return m_Animator.Get(); }

void ButtonAnimator::OnCreate() {
    // The flag counts at creation too: if it is cleared only later, m_Animator stays empty and
    // PlayState does nothing.
    if (IsPlayClip) return;
    m_Animator = Owner().GetComponent<Engine::StateAnimator>();
    if (!m_Animator) {
        auto& animator = Owner().AddComponent<Engine::StateAnimator>();
        animator.SetController(Engine::AnimatorController::Load(ControllerPath));
        m_Animator = &animator;
    }
    m_Button = Owner().GetComponent<Engine::Button>();
}

void ButtonAnimator::PlayState(const char* state) {
    if (Engine::StateAnimator* animator = m_Animator.Get(); animator && animator->Controller()) animator->Play(state);
}

void ButtonAnimator::OnPointerDown(Engine::PointerEventData&) {
    if (IsPlayClip) return;
    m_IsPressed = true;
    PlayState("Pressed");
}

void ButtonAnimator::OnPointerEnter(Engine::PointerEventData&) {
    if (IsPlayClip) return;
    m_IsEnter = true;
    PlayState("Highlighted");
}

void ButtonAnimator::OnPointerExit(Engine::PointerEventData&) {
    if (IsPlayClip) return;
    m_IsEnter = false;
    // While the button is held, leaving it keeps the pressed look; OnPointerUp then picks the
    // state from m_IsEnter.
    if (!m_IsPressed) PlayState("Normal");
}

void ButtonAnimator::OnPointerUp(Engine::PointerEventData&) {
    if (IsPlayClip) return;
    m_IsPressed = false;
    PlayState(m_IsEnter ? "Highlighted" : "Normal");
}
