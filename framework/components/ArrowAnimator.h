#pragma once

#include "engine/animation/Tween.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Image.h"

namespace Vesk {

/// A pointing arrow: `Play` shows it and restarts its loop, which at each round sets the
/// arrow's width to 0, puts it at `start` and waits 0.2 s. The loop is made on the first
/// play and killed with the component.
class ArrowAnimator : public Engine::Behaviour {
public:
    void SetArrow(Engine::Image* arrow) { m_Arrow = Engine::Ref<Engine::Image>(arrow); }
    void SetStart(Engine::Transform* start) { m_Start = Engine::Ref<Engine::Transform>(start); }
    void SetEnd(Engine::Transform* end) { m_End = Engine::Ref<Engine::Transform>(end); }

    void Play();
    /// The loop; inactive before the first play and after the component went.
    const Engine::Tween& Loop() const { return m_Sequence; }

    static void Describe(Engine::TypeBuilder<ArrowAnimator>& b);

protected:
    void OnDestroy() override;

private:
    void Round();

    Engine::Ref<Engine::Image> m_Arrow;
    Engine::Ref<Engine::Transform> m_Start;
    Engine::Ref<Engine::Transform> m_End;  ///< read by layouts only; the loop does not use it
    Engine::Tween m_Sequence;
};

}  // namespace Vesk
