#pragma once

namespace Engine {

struct TweenState;

/// The rules of one tween's life, shared by the Tweens system and the handles.
/// Every function tolerates callbacks that kill, complete or create tweens.
class TweenRunner {
public:
    /// A looping tween much shorter than a frame would complete many plays in one step: it
    /// runs the step-complete callback for at most this many of them, the last ones, and
    /// counts the rest as played, so its value and loop count follow the clock exactly.
    static constexpr int MaxLoopsPerStep = 1000;

    /// Advances by `deltaTime` seconds of the tween's own clock.
    static void Step(TweenState& s, float deltaTime);
    static void Kill(TweenState& s, bool complete);
    static void Rewind(TweenState& s);
    /// Rewinds and plays again from before the delay.
    static void Restart(TweenState& s);
    /// Back to before its delay, alive again (a looping sequence replays its steps so).
    static void Reset(TweenState& s);
    /// The target was destroyed: stop without touching anything.
    static bool TargetGone(const TweenState& s);
};

}  // namespace Engine
