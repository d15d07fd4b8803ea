#pragma once

#include "engine/animation/Tween.h"

#include <functional>
#include <memory>

namespace Engine {

struct SequenceSteps;

/// Tweens played one after another, side by side or at given times, run as one tween:
/// its handle loops (by restarting), kills and calls back like any other. A tween taken
/// into a sequence leaves the Tweens system and reads its start value when the sequence
/// reaches it. Looping tweens count as one play inside a sequence.
class Sequence : public Tween {
public:
    /// A new, empty sequence in the current runtime's Tweens system; fill it in the same frame.
    static Sequence Create();

    Sequence& Append(const Tween& tween);
    /// Plays beside the step appended last.
    Sequence& Join(const Tween& tween);
    /// Plays from `atSeconds` into the sequence.
    Sequence& Insert(float atSeconds, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

private:
    Sequence(Tween handle, std::weak_ptr<SequenceSteps> steps) : Tween(std::move(handle)), m_Steps(std::move(steps)) {}
    void Place(double at, const Tween& tween);

    std::weak_ptr<SequenceSteps> m_Steps;
};

}  // namespace Engine
