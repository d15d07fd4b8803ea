#include "engine/animation/TweenRunner.h"

#include "engine/animation/TweenState.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {
namespace {

void Run(const std::function<void()>& fn) {
    if (fn) fn();
}

/// Writes the value of play `loop` (a whole number) at local time `t` in 0..1.
void ApplyAt(TweenState& s, double loop, double t) {
    if (s.Loop == LoopType::Yoyo && std::fmod(loop, 2.0) == 1.0) t = 1.0 - t;
    if (s.Apply) s.Apply(Ease::Evaluate(s.EaseType, static_cast<float>(t)));
}

/// Reads the start value; false when the start callback ended the tween.
bool Begin(TweenState& s) {
    s.Started = true;
    s.DelayLeft = 0;
    Run(s.Capture);
    Run(s.OnStart);
    return !s.Finished;
}

void Finish(TweenState& s) {
    s.Finished = true;
    Run(s.OnComplete);
    Run(s.OnKill);
}

int FinalLoop(const TweenState& s) {
    return s.Loops > 0 ? s.Loops - 1 : s.CompletedLoops;
}

}  // namespace

bool TweenRunner::TargetGone(const TweenState& s) {
    return !s.Target.IsNull() && Object::Resolve(s.Target) == nullptr;
}

void TweenRunner::Step(TweenState& s, float deltaTime) {
    if (s.Finished) return;
    if (TargetGone(s)) {
        s.Finished = true;
        return;
    }
    if (s.Paused) return;
    double dt = deltaTime > 0.0f ? deltaTime : 0.0;
    if (!s.Started) {
        s.DelayLeft -= static_cast<float>(dt);
        if (s.DelayLeft > 0.0f) return;
        // The part of the frame after the delay ended already counts.
        dt = -static_cast<double>(s.DelayLeft);
        if (!Begin(s)) return;
    }
    s.Elapsed += dt;

    const double duration = s.Duration;
    if (duration <= 0.0) {
        // Nothing to play: land on the end value at once, loops or not.
        ApplyAt(s, FinalLoop(s), 1.0);
        Run(s.OnUpdate);
        if (s.Finished) return;
        s.CompletedLoops = s.Loops > 0 ? s.Loops : s.CompletedLoops + 1;
        Run(s.OnStepComplete);
        if (!s.Finished) Finish(s);
        return;
    }

    // Kept as a double: a tiny duration plays more loops than an int holds.
    const double played = std::floor(s.Elapsed / duration);
    const bool done = s.Loops > 0 && played >= s.Loops;
    if (done) {
        ApplyAt(s, s.Loops - 1, 1.0);
    } else {
        ApplyAt(s, played, (s.Elapsed - played * duration) / duration);
    }
    Run(s.OnUpdate);
    // A tween looping forever stops counting at the int limit; its value still follows the clock.
    const int target = done ? s.Loops : static_cast<int>(std::min(played, double{std::numeric_limits<int>::max()}));
    if (target - s.CompletedLoops > MaxLoopsPerStep) s.CompletedLoops = target - MaxLoopsPerStep;
    while (!s.Finished && s.CompletedLoops < target) {
        ++s.CompletedLoops;
        Run(s.OnStepComplete);
    }
    if (done && !s.Finished) Finish(s);
}

void TweenRunner::Kill(TweenState& s, bool complete) {
    if (s.Finished) return;
    if (complete && !TargetGone(s)) {
        if (!s.Started && !Begin(s)) return;
        ApplyAt(s, FinalLoop(s), 1.0);
        Run(s.OnUpdate);
        if (s.Finished) return;
        Finish(s);
        return;
    }
    s.Finished = true;
    if (!TargetGone(s)) Run(s.OnKill);
}

void TweenRunner::Reset(TweenState& s) {
    s.Started = false;
    s.Paused = false;
    s.Finished = false;
    s.Elapsed = 0;
    s.CompletedLoops = 0;
    s.DelayLeft = s.Delay;
}

void TweenRunner::Rewind(TweenState& s) {
    if (s.Finished) return;
    s.Paused = true;
    if (!s.Started || TargetGone(s)) {
        s.DelayLeft = s.Delay;
        return;
    }
    if (s.RewindValues) {
        s.RewindValues();
    } else {
        ApplyAt(s, 0, 0.0);
    }
    s.Elapsed = 0;
    s.CompletedLoops = 0;
    s.Started = false;
    s.DelayLeft = s.Delay;
}

void TweenRunner::Restart(TweenState& s) {
    if (s.Finished) return;
    Rewind(s);
    s.Paused = false;
}

}  // namespace Engine
