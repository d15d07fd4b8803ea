/*
 * Runs an endless tween sequence that moves a finger image between two points as a drag hint. Play
 * reads the two transforms and passes their positions to PlayFingerAnim, which builds and starts
 * the loop; Stop kills it and hides the finger. Whether m_Sequence holds a value is the playing
 * state.
 */
#include "components/dragdrop/DragFingerAnimator.h"

#include "engine/animation/Tweens.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Image.h"

void DragFingerAnimator::Play() {
    if (!m_Start || !m_End) return;
    // PlayFingerAnim builds a sequence only when there is none, so the old one must go for new end
    // points to take effect.
    Stop();
    PlayFingerAnim(m_Start->Position(), m_End->Position());
}

void DragFingerAnimator::PlayFingerAnim(Engine::Vec3 startPos, Engine::Vec3 endPos) {
    Engine::Image* finger = m_Finger.Get();
    if (!finger) return;
    finger->GetTransform().SetPosition(startPos);
    finger->Owner().SetActive(true);
    if (!m_Sequence) {
        const Engine::Ref<Engine::Image> ref(finger);
        Engine::Sequence s = Engine::Sequence::Create();
        // Each pass ends at the far point with alpha 0, so the next must first move the finger
        // back and make it opaque. With the default duration a pass takes 0.2 + 1 + 0.3 = 1.5 s.
        s.AppendCallback([ref, startPos] {
            if (Engine::Image* f = ref.Get()) {
                f->GetTransform().SetPosition(startPos);
                f->SetColor(Engine::Color::White());
            }
        });
        s.AppendInterval(Pause);
        s.Append(Engine::Tweens::Move(finger->GetTransform(), endPos, Duration));
        s.Append(Engine::Tweens::Float(1, 0, FadeTime, [ref](float a) {
            if (Engine::Image* f = ref.Get()) f->SetColor({1, 1, 1, a});
        }));
        s.SetLoops(-1);
        m_Sequence = s;
    }
    m_Sequence->Play();
}

void DragFingerAnimator::Stop() {
    if (!m_Sequence) return;
    m_Sequence->Kill(false);
    m_Sequence.reset();
    // The pass may be cut off halfway through the fade, so the colour is made opaque again.
    if (Engine::Image* f = m_Finger.Get()) {
        f->SetColor(Engine::Color::White());
        f->Owner().SetActive(false);
    }
}

void DragFingerAnimator::Describe(Engine::TypeBuilder<DragFingerAnimator>& b) {
    b.Base<Engine::Behaviour>()
        .Field("fingerImage", &DragFingerAnimator::m_Finger)
        .Field("start", &DragFingerAnimator::m_Start)
        .Field("end", &DragFingerAnimator::m_End)
        .Field("duration", &DragFingerAnimator::Duration);
}
