#pragma once

#include "engine/animation/Ease.h"
#include "engine/animation/LoopType.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <functional>

namespace Engine {

/// One tween as the Tweens system runs it; callers hold it through a Tween handle.
struct TweenState {
    float Duration = 0;
    float Delay = 0;
    Ease::Type EaseType = Ease::Default;
    int Loops = 1;  ///< plays in all; -1 plays forever
    LoopType Loop = LoopType::Restart;
    bool Unscaled = false;

    bool Started = false;   ///< the delay is over and the start value was read
    bool Paused = false;
    bool Finished = false;  ///< completed or killed; the system drops it
    bool Nested = false;    ///< part of a sequence, which drives it instead of the system
    double Elapsed = 0;     ///< seconds played since the delay ended
    float DelayLeft = 0;
    int CompletedLoops = 0;

    /// A destroyed target stops the tween without any callback.
    ObjectHandle Target;
    /// The scene object of a component target, so a kill by object finds the tween too.
    ObjectHandle TargetOwner;

    /// Reads the start value, when the delay is over.
    std::function<void()> Capture;
    /// Writes the value for an eased progress (0 start, 1 end; beyond for overshooting eases).
    std::function<void(float)> Apply;

    std::function<void()> OnStart, OnUpdate, OnStepComplete, OnComplete, OnKill;
    /// Puts the start values back for a rewind; empty means applying progress 0 (a sequence
    /// rewinds its steps instead).
    std::function<void()> RewindValues;
};

}  // namespace Engine
