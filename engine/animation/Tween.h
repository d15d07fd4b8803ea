#pragma once

#include "engine/animation/Ease.h"
#include "engine/animation/LoopType.h"

#include <functional>
#include <memory>

namespace Engine {

class Object;
struct TweenState;

/// A handle to a running tween. Cheap to copy; every call on a handle whose tween has
/// completed or was killed does nothing (and reads as inactive).
class Tween {
public:
    Tween() = default;
    explicit Tween(std::weak_ptr<TweenState> state) : m_State(std::move(state)) {}

    /// Not yet completed or killed.
    bool IsActive() const;
    /// Active, past its delay and not paused.
    bool IsPlaying() const;
    explicit operator bool() const { return IsActive(); }

    Tween& SetEase(Ease::Type ease);
    /// Seconds before it starts and reads its start value; only before it started.
    Tween& SetDelay(float seconds);
    /// Plays `count` times in all (-1: forever).
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    /// True: runs on unscaled time, so it keeps going while the time scale is 0.
    Tween& SetUpdate(bool unscaled);
    /// Ties the tween to `target`: it stops when the target is destroyed and
    /// Tweens::Kill(target) finds it. Transform tweens are tied to their transform.
    Tween& SetTarget(const Object* target);

    Tween& OnStart(std::function<void()> fn);
    Tween& OnUpdate(std::function<void()> fn);
    /// After each completed play of a looping tween.
    Tween& OnStepComplete(std::function<void()> fn);
    Tween& OnComplete(std::function<void()> fn);
    /// When it ends for any reason but the destruction of its target.
    Tween& OnKill(std::function<void()> fn);

    /// Stops it; with `complete` it first jumps to its end value and runs OnComplete.
    void Kill(bool complete = false);
    void Pause();
    void Play();
    /// Back to its start value, paused.
    void Rewind();
    /// Back to its start value and playing again, delay included.
    void Restart();

    float Duration() const;
    /// Seconds played since the delay ended, across loops.
    float Elapsed() const;
    int CompletedLoops() const;

protected:
    friend class Sequence;
    std::weak_ptr<TweenState> m_State;
};

}  // namespace Engine
