/*
 * Implements the handle side of a tween. A handle holds only a weak pointer, so each call locks it
 * first and does nothing, or returns false or zero, once the state is gone. Setters edit the
 * shared state in place, so all copies of a handle see the change, while killing and rewinding are
 * left to TweenRunner.
 */
#include "engine/animation/Tween.h"

#include "engine/animation/TweenRunner.h"
#include "engine/animation/TweenState.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace Engine {
namespace {

// The lock keeps the state alive while `fn` runs. The handle is returned even when the change was
// ignored, so call chains work on an ended tween too.
template <typename Fn>
Tween& Change(Tween& self, const std::weak_ptr<TweenState>& weak, Fn&& fn) {
    if (auto s = weak.lock(); s && !s->Finished) fn(*s);
    return self;
}

}  // namespace

bool Tween::IsActive() const {
    auto s = m_State.lock();
    return s && !s->Finished && !TweenRunner::TargetGone(*s);
}

bool Tween::IsPlaying() const {
    auto s = m_State.lock();
    // IsActive must come first: it is false for an expired handle, which keeps the null `s` from
    // being read.
    return IsActive() && s->Started && !s->Paused;
}

Tween& Tween::SetEase(Ease::Type ease) {
    return Change(*this, m_State, [&](TweenState& s) { s.EaseType = ease; });
}

Tween& Tween::SetDelay(float seconds) {
    return Change(*this, m_State, [&](TweenState& s) {
        if (s.Started) return;
        const float delay = seconds > 0.0f ? seconds : 0.0f;
        // Shifts the remaining wait by the difference, so time already waited counts: with 1.5 of
        // 2 seconds left, a new delay of 3 leaves 2.5.
        s.DelayLeft += delay - s.Delay;
        s.Delay = delay;
    });
}

Tween& Tween::SetLoops(int count, LoopType type) {
    return Change(*this, m_State, [&](TweenState& s) {
        // Any negative count means forever, and 0 becomes a single play.
        s.Loops = count < 0 ? -1 : (count == 0 ? 1 : count);
        s.Loop = type;
    });
}

Tween& Tween::SetUpdate(bool unscaled) {
    return Change(*this, m_State, [&](TweenState& s) { s.Unscaled = unscaled; });
}

Tween& Tween::SetTarget(const Object* target) {
    return Change(*this, m_State, [&](TweenState& s) {
        s.Target = target ? target->Handle() : ObjectHandle{};
        // A component also records its scene object; for any other target, or null, the owner
        // handle is cleared so that no earlier one lingers.
        auto* c = dynamic_cast<const Component*>(target);
        s.TargetOwner = c ? c->Owner().Handle() : ObjectHandle{};
    });
}

Tween& Tween::OnStart(std::function<void()> fn) {
    return Change(*this, m_State, [&](TweenState& s) { s.OnStart = std::move(fn); });
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
    return Change(*this, m_State, [&](TweenState& s) { s.OnUpdate = std::move(fn); });
}
Tween& Tween::OnStepComplete(std::function<void()> fn) {
    return Change(*this, m_State, [&](TweenState& s) { s.OnStepComplete = std::move(fn); });
}
Tween& Tween::OnComplete(std::function<void()> fn) {
    return Change(*this, m_State, [&](TweenState& s) { s.OnComplete = std::move(fn); });
}
Tween& Tween::OnKill(std::function<void()> fn) {
    return Change(*this, m_State, [&](TweenState& s) { s.OnKill = std::move(fn); });
}

void Tween::Kill(bool complete) {
    // Keep the state alive through its own callbacks.
    if (auto s = m_State.lock()) TweenRunner::Kill(*s, complete);
}

void Tween::Pause() {
    Change(*this, m_State, [](TweenState& s) { s.Paused = true; });
}

void Tween::Play() {
    Change(*this, m_State, [](TweenState& s) { s.Paused = false; });
}

// Skips Change because TweenRunner checks for a finished tween itself.
void Tween::Rewind() {
    if (auto s = m_State.lock()) TweenRunner::Rewind(*s);
}

void Tween::Restart() {
    if (auto s = m_State.lock()) TweenRunner::Restart(*s);
}

// Unlike the setters, this still answers for a finished tween as long as its state exists.
float Tween::Duration() const {
    auto s = m_State.lock();
    return s ? s->Duration : 0.0f;
}

float Tween::Elapsed() const {
    auto s = m_State.lock();
    return s ? static_cast<float>(s->Elapsed) : 0.0f;
}

int Tween::CompletedLoops() const {
    auto s = m_State.lock();
    return s ? s->CompletedLoops : 0;
}

}  // namespace Engine
