#pragma once

#include "engine/animation/Sequence.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <optional>

namespace Engine {
class Image;
class Transform;
}  // namespace Engine

/// A looping drag hint: a finger image that appears at `start`, waits 0.2 s, slides to `end`
/// in `duration` seconds and fades out in 0.3 s, again and again.
class DragFingerAnimator : public Engine::Behaviour {
public:
    static constexpr float Pause = 0.2f;
    static constexpr float FadeTime = 0.3f;

    void SetFinger(Engine::Image* finger) { m_Finger = finger; }
    void SetEnds(Engine::Transform* start, Engine::Transform* end) {
        m_Start = start;
        m_End = end;
    }
    float Duration = 1;

    /// From `start` to `end` as they stand now; nothing unless both are set.
    void Play();
    void Stop();
    void PlayFingerAnim(Engine::Vec3 startPos, Engine::Vec3 endPos);
    bool IsPlaying() const { return m_Sequence.has_value(); }
    static void Describe(Engine::TypeBuilder<DragFingerAnimator>& b);

protected:
    void OnDestroy() override { Stop(); }

private:
    Engine::Ref<Engine::Image> m_Finger;
    Engine::Ref<Engine::Transform> m_Start, m_End;
    std::optional<Engine::Sequence> m_Sequence;
};
