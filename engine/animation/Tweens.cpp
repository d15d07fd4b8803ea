/*
 * Builds tweens as shared TweenState records and steps them once per frame. Each factory fills a
 * state with a duration, an Apply that writes the value for a given progress and, where the start
 * is read late, a Capture that fetches it; Add then stores the state and returns a handle. Update
 * walks m_Tweens, while states added during that walk wait in m_Pending until Compact merges the
 * lists. Kills go through TweenRunner and leave the lists alone, so states are removed only by
 * Compact.
 */
#include "engine/animation/Tweens.h"

#include "engine/animation/TweenRunner.h"
#include "engine/animation/TweenState.h"
#include "engine/core/Mathf.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// Progress outside 0..1 is let through, so an ease that overshoots carries the value past its end:
// from 10 to 20, t = 1.1 gives 21.
template <typename T>
T LerpUnclamped(T a, T b, float t) {
    return a + (b - a) * t;
}

/// A tween from a fixed start to `to`, or from `getter`'s value at start when there is one.
template <typename T>
std::shared_ptr<TweenState> MakeValue(T from, T to, float duration, std::function<T()> getter,
                                      std::function<void(T)> setter) {
    auto s = std::make_shared<TweenState>();
    // A negative duration becomes 0, and so does NaN, for which the comparison is false.
    s->Duration = duration > 0.0f ? duration : 0.0f;
    // Capture and Apply are separate closures, so the start value sits in a shared cell: what
    // Capture stores there is what Apply later reads.
    auto start = std::make_shared<T>(from);
    // Without a getter no Capture is set and `from` stays the start value.
    if (getter) s->Capture = [start, getter = std::move(getter)] { *start = getter(); };
    s->Apply = [start, to, setter = std::move(setter)](float e) {
        if (setter) setter(LerpUnclamped(*start, to, e));
    };
    return s;
}

// Wraps a transform property as a value tween and records both the transform's handle and its
// owner's, so that ForTarget can find the tween through either.
template <typename T>
Tween StartOn(Transform& target, std::function<T(Transform&)> get, std::function<void(Transform&, T)> set, T to,
              float duration) {
    // The runner checks the target's handle before every capture and apply, so the plain
    // pointer is only followed while the transform lives.
    Transform* t = &target;
    // `get` runs now to seed the start and again in Capture, so a delayed tween sets off from
    // wherever the transform is by then.
    auto s = MakeValue<T>(
        get(target), to, duration, [t, get] { return get(*t); }, [t, set](T v) { set(*t, v); });
    s->Target = target.Handle();
    s->TargetOwner = target.Owner().Handle();
    return Tweens::Current().Add(std::move(s));
}

}  // namespace

Tweens& Tweens::Of(Runtime& runtime) {
    if (Tweens* t = runtime.GetSystem<Tweens>()) return *t;
    return runtime.AddSystem<Tweens>();
}

Tweens& Tweens::Current() { return Of(Runtime::Get()); }

// Unlike Current, this accepts that there is no runtime or no system and returns null, which the
// callers take as no tweens at all.
Tweens* Tweens::Find() {
    Runtime* rt = Runtime::Current();
    return rt ? rt->GetSystem<Tweens>() : nullptr;
}

// `state` must not be null. During Update it goes to m_Pending, because growing m_Tweens then
// would disturb the running loop.
Tween Tweens::Add(std::shared_ptr<TweenState> state) {
    state->DelayLeft = state->Delay;
    // Made before the push below moves `state` away. The handle holds a weak reference, so keeping
    // it does not keep the tween alive.
    Tween handle{std::weak_ptr<TweenState>(state)};
    (m_Updating ? m_Pending : m_Tweens).push_back(std::move(state));
    return handle;
}

Tween Tweens::Float(float from, float to, float duration, std::function<void(float)> setter) {
    return Current().Add(MakeValue<float>(from, to, duration, {}, std::move(setter)));
}

Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration) {
    // The getter must be called before it is moved into the state on the next line. With no getter
    // the tween starts from 0.
    float from = getter ? getter() : 0.0f;
    return Current().Add(MakeValue<float>(from, to, duration, std::move(getter), std::move(setter)));
}

Tween Tweens::Vector(Vec2 from, Vec2 to, float duration, std::function<void(Vec2)> setter) {
    return Current().Add(MakeValue<Vec2>(from, to, duration, {}, std::move(setter)));
}

Tween Tweens::Vector(Vec3 from, Vec3 to, float duration, std::function<void(Vec3)> setter) {
    return Current().Add(MakeValue<Vec3>(from, to, duration, {}, std::move(setter)));
}

Tween Tweens::Vector(Vec4 from, Vec4 to, float duration, std::function<void(Vec4)> setter) {
    return Current().Add(MakeValue<Vec4>(from, to, duration, {}, std::move(setter)));
}

Tween Tweens::Colour(Color from, Color to, float duration, std::function<void(Color)> setter) {
    return Current().Add(MakeValue<Color>(from, to, duration, {}, std::move(setter)));
}

Tween Tweens::Move(Transform& target, Vec3 to, float duration) {
    return StartOn<Vec3>(target, [](Transform& t) { return t.Position(); },
                         [](Transform& t, Vec3 v) { t.SetPosition(v); }, to, duration);
}

Tween Tweens::MoveLocal(Transform& target, Vec3 to, float duration) {
    return StartOn<Vec3>(target, [](Transform& t) { return t.LocalPosition(); },
                         [](Transform& t, Vec3 v) { t.SetLocalPosition(v); }, to, duration);
}

Tween Tweens::MoveY(Transform& target, float to, float duration) {
    return StartOn<float>(target, [](Transform& t) { return t.Position().y; },
                          [](Transform& t, float y) {
                              // Reads the position afresh at each step and replaces only y, so
                              // changes other code makes to x and z during the tween survive.
                              Vec3 p = t.Position();
                              p.y = y;
                              t.SetPosition(p);
                          },
                          to, duration);
}

Tween Tweens::MoveLocalY(Transform& target, float to, float duration) {
    return StartOn<float>(target, [](Transform& t) { return t.LocalPosition().y; },
                          [](Transform& t, float y) {
                              // The same read and write back in local space, which leaves local x
                              // and z to others.
                              Vec3 p = t.LocalPosition();
                              p.y = y;
                              t.SetLocalPosition(p);
                          },
                          to, duration);
}

Tween Tweens::Scale(Transform& target, Vec3 to, float duration) {
    return StartOn<Vec3>(target, [](Transform& t) { return t.LocalScale(); },
                         [](Transform& t, Vec3 v) { t.SetLocalScale(v); }, to, duration);
}

Tween Tweens::Scale(Transform& target, float to, float duration) { return Scale(target, Vec3{to, to, to}, duration); }

// Built without MakeValue because there is no end value to reach: the offset from the start scale
// is a sine wave that fades to zero at progress 1.
Tween Tweens::PunchScale(Transform& target, Vec3 punch, float duration, int vibrato, float elasticity) {
    Transform* t = &target;  // followed only while the target lives, as above
    auto start = std::make_shared<Vec3>(target.LocalScale());
    // Counts half waves, outward and back alternately; at least one, so a vibrato of 0 or less
    // still gives a single outward swing.
    const float swings = static_cast<float>(std::max(vibrato, 1));
    const float back = Mathf::Clamp01(elasticity);
    auto s = std::make_shared<TweenState>();
    s->Duration = duration > 0.0f ? duration : 0.0f;
    // Linear progress keeps the half waves equally long; the fading is done in Apply.
    s->EaseType = Ease::Linear;
    s->Capture = [t, start] { *start = t->LocalScale(); };
    s->Apply = [t, start, punch, swings, back](float e) {
        // With vibrato 2 and elasticity 0.5, progress 0.25 gives a wave of 1 and an offset of 0.75
        // times punch; progress 0.75 gives -1, halved to -0.5, and an offset of -0.125 times
        // punch.
        float wave = std::sin(Mathf::Pi * swings * e);
        if (wave < 0.0f) wave *= back;
        t->SetLocalScale(*start + punch * (wave * (1.0f - e)));
    };
    s->Target = target.Handle();
    s->TargetOwner = target.Owner().Handle();
    return Current().Add(std::move(s));
}

// Runs `fn` on the unfinished, non-nested tweens tied to `target` and returns how many it ran on.
// The copied pointers also keep each state alive while `fn` works on it.
template <typename Fn>
int Tweens::ForTarget(const Object& target, Fn&& fn) {
    const ObjectHandle h = target.Handle();
    const bool isObject = dynamic_cast<const SceneObject*>(&target) != nullptr;
    // Callbacks may add tweens; walk copies of both lists.
    std::vector<std::shared_ptr<TweenState>> all = m_Tweens;
    all.insert(all.end(), m_Pending.begin(), m_Pending.end());
    int n = 0;
    for (auto& s : all) {
        // Tested as each state is reached, so a tween finished by an earlier callback in this same
        // walk is neither touched nor counted.
        if (s->Finished || s->Nested || TweenRunner::TargetGone(*s)) continue;
        // A scene object also matches through TargetOwner, which reaches tweens on its transform;
        // a transform given as target matches through Target alone.
        if (s->Target == h || (isObject && s->TargetOwner == h)) {
            fn(*s);
            ++n;
        }
    }
    return n;
}

// Does not compact, so killed states stay in the lists, skipped by the queries, until the next
// Update or KillAll.
int Tweens::Kill(const Object& target, bool complete) {
    Tweens* self = Find();
    return self ? self->ForTarget(target, [complete](TweenState& s) { TweenRunner::Kill(s, complete); }) : 0;
}

int Tweens::Rewind(const Object& target) {
    Tweens* self = Find();
    return self ? self->ForTarget(target, [](TweenState& s) { TweenRunner::Rewind(s); }) : 0;
}

int Tweens::KillAll(bool complete) {
    Tweens* found = Find();
    if (!found) return 0;
    Tweens& self = *found;
    // A copy, since a callback run by a kill may add tweens and so change the lists.
    std::vector<std::shared_ptr<TweenState>> all = self.m_Tweens;
    all.insert(all.end(), self.m_Pending.begin(), self.m_Pending.end());
    int n = 0;
    for (auto& s : all) {
        if (s->Finished || s->Nested) continue;
        TweenRunner::Kill(*s, complete);
        ++n;
    }
    // While Update runs, its loop still indexes m_Tweens, so removal is left to the guard there.
    if (!self.m_Updating) self.Compact();
    return n;
}

// Pending tweens count too, so one made in a tween callback is included before its first step.
int Tweens::ActiveCount() {
    Tweens* found = Find();
    if (!found) return 0;
    Tweens& self = *found;
    auto live = [](const std::shared_ptr<TweenState>& s) {
        return !s->Finished && !s->Nested && !TweenRunner::TargetGone(*s);
    };
    return static_cast<int>(std::count_if(self.m_Tweens.begin(), self.m_Tweens.end(), live) +
                            std::count_if(self.m_Pending.begin(), self.m_Pending.end(), live));
}

// Call it from outside tween callbacks: the guard of a nested call would compact the list this
// loop is still walking.
void Tweens::Update(float scaled, float unscaled) {
    // As a destructor this also runs when a callback throws, so m_Updating cannot stay set and the
    // pending tweens still join the list.
    struct Guard {
        Tweens& Self;
        ~Guard() {
            Self.m_Updating = false;
            Self.Compact();
        }
    };
    m_Updating = true;
    Guard guard{*this};
    const std::size_t n = m_Tweens.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Nothing leaves the list during the loop (new tweens wait in m_Pending, kills only
        // mark), so the reference stays valid through the tween's callbacks.
        TweenState& s = *m_Tweens[i];
        if (!s.Nested) TweenRunner::Step(s, s.Unscaled ? unscaled : scaled);
    }
}

// Erasing shifts the elements, so this must not run while a loop indexes m_Tweens. Pending states
// follow in the order they were added, and one killed before its first step is dropped here.
void Tweens::Compact() {
    std::erase_if(m_Tweens, [](const std::shared_ptr<TweenState>& s) { return s->Finished || s->Nested; });
    for (auto& s : m_Pending)
        if (!s->Finished && !s->Nested) m_Tweens.push_back(std::move(s));
    // The moved entries are null by now, and the other walks dereference every entry, so none may
    // remain.
    m_Pending.clear();
}

void Tweens::OnFrame(Runtime& runtime, float deltaTime) {
    Update(deltaTime, runtime.GetTime().UnscaledDeltaTime());
}

}  // namespace Engine
