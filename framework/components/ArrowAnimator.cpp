/*
 * Runs the arrow's repeating round on one stored sequence. Play builds it when m_Sequence is not
 * active and restarts it in either case, so repeated plays do not stack loops.
 */
#include "framework/components/ArrowAnimator.h"

#include "engine/animation/Sequence.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Vesk {

void ArrowAnimator::Play() {
    if (Engine::Image* arrow = m_Arrow.Get()) arrow->Owner().SetActive(true);
    if (!m_Sequence.IsActive()) {
        Engine::Sequence loop = Engine::Sequence::Create();
        // Holds a handle instead of `this`, so a round that fires after the component is gone does
        // nothing.
        loop.AppendCallback([self = Engine::Ref<ArrowAnimator>(this)] {
            if (ArrowAnimator* a = self.Get()) a->Round();
        });
        // The wait comes after the callback, so Round runs at the start of each 0.2 s round.
        loop.AppendInterval(0.2f);
        loop.SetLoops(-1);
        // Tied to this component: the loop ends with it, never left running on its own.
        loop.SetTarget(this);
        m_Sequence = loop;
    }
    m_Sequence.Restart();
}

void ArrowAnimator::Round() {
    Engine::Image* arrow = m_Arrow.Get();
    if (!arrow) return;
    // Only the width is cleared; the height stays as the layout set it.
    if (auto* rect = arrow->GetComponent<Engine::RectTransform>()) rect->SetSizeDelta({0, rect->SizeDelta().y});
    if (const Engine::Transform* start = m_Start.Get()) arrow->GetTransform().SetPosition(start->Position());
}

void ArrowAnimator::OnDestroy() { m_Sequence.Kill(); }

void ArrowAnimator::Describe(Engine::TypeBuilder<ArrowAnimator>& b) {
    b.Base<Engine::Behaviour>()
        .Field("arrow", &ArrowAnimator::m_Arrow)
        .Field("start", &ArrowAnimator::m_Start)
        .Field("end", &ArrowAnimator::m_End);
}

}  // namespace Vesk
