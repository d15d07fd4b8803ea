#pragma once

#include "engine/animation/Tween.h"
#include "engine/core/Color.h"
#include "engine/core/RuntimeSystem.h"
#include "engine/core/Vec4.h"

#include <functional>
#include <memory>
#include <vector>

namespace Engine {

class Object;
class Runtime;
class Transform;
struct TweenState;

/// The runtime's tweens, advanced once per frame after the behaviours' frame hooks, on
/// scaled time unless a tween asks for unscaled time. The static calls work on the
/// current runtime's system, which is added on first use.
///
/// A tween reads its start value when its delay is over. Tweens created from a tween
/// callback take their first step in the next frame. Transform tweens are tied to their
/// transform: once it is destroyed they stop without touching it or calling back.
///
/// Add the system (Of) when the runtime starts: the runtime must not gain a system while it
/// runs its systems' hooks, as it would for a first tween made from a physics or UI
/// callback. Kills and queries never add it.
class Tweens final : public RuntimeSystem {
public:
    /// The system of `runtime`, added when it has none.
    static Tweens& Of(Runtime& runtime);
    /// The current runtime's system; InvalidOperationError when no runtime runs.
    static Tweens& Current();

    static Tween Float(float from, float to, float duration, std::function<void(float)> setter);
    /// From the value `getter` gives when the tween starts, to `to`.
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration);
    static Tween Vector(Vec2 from, Vec2 to, float duration, std::function<void(Vec2)> setter);
    static Tween Vector(Vec3 from, Vec3 to, float duration, std::function<void(Vec3)> setter);
    static Tween Vector(Vec4 from, Vec4 to, float duration, std::function<void(Vec4)> setter);
    static Tween Colour(Color from, Color to, float duration, std::function<void(Color)> setter);

    /// World position.
    static Tween Move(Transform& target, Vec3 to, float duration);
    static Tween MoveLocal(Transform& target, Vec3 to, float duration);
    /// World height only.
    static Tween MoveY(Transform& target, float to, float duration);
    static Tween MoveLocalY(Transform& target, float to, float duration);
    /// Local scale.
    static Tween Scale(Transform& target, Vec3 to, float duration);
    static Tween Scale(Transform& target, float to, float duration);
    /// Shakes the local scale around its start by up to `punch`, `vibrato` swings
    /// dying out over the duration; `elasticity` (0..1) sizes the swings back past the start.
    static Tween PunchScale(Transform& target, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);

    /// Kills the tweens tied to `target` (for a scene object, also those tied to its
    /// components). Returns how many.
    static int Kill(const Object& target, bool complete = false);
    static int KillAll(bool complete = false);
    /// Rewinds the tweens tied to `target` to their start values, paused.
    static int Rewind(const Object& target);
    /// Tweens not yet completed or killed.
    static int ActiveCount();

    /// Starts running a tween made by hand.
    Tween Add(std::shared_ptr<TweenState> state);
    /// One frame: `scaled` seconds for ordinary tweens, `unscaled` for the others.
    void Update(float scaled, float unscaled);
    void OnFrame(Runtime& runtime, float deltaTime) override;

private:
    /// The current runtime's system if it has one.
    static Tweens* Find();
    template <typename Fn>
    int ForTarget(const Object& target, Fn&& fn);
    void Compact();

    std::vector<std::shared_ptr<TweenState>> m_Tweens;
    std::vector<std::shared_ptr<TweenState>> m_Pending;  // made during Update
    bool m_Updating = false;
};

}  // namespace Engine
