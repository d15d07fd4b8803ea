#include "framework/routine/BehaviourAction.h"

#include "framework/routine/SingleRoutine.h"

namespace Vesk {

void BehaviourAction::OnFirstFrame() {
    if (Type == StartType::AtFirstFrame) Start();
}

void BehaviourAction::OnEnable() {
    if (Type == StartType::WhenEnabled) Start();
}

void BehaviourAction::OnDisable() {
    if (Type == StartType::WhenDisabled) Start();
}

void BehaviourAction::OnDestroy() {
    if (Type == StartType::WhenDestroyed) Start();
}

void BehaviourAction::Fire() {
    Run();
    m_Action.Invoke();
}

void BehaviourAction::Start() {
    const bool leaving = Type == StartType::WhenDisabled || Type == StartType::WhenDestroyed;
    if (!leaving) {
        StartRoutine(Delayed());
        return;
    }
    // A behaviour being disabled or destroyed runs no routines: no delay runs the action now,
    // a delay waits on the application's runner with the action's handlers copied.
    if (Delay <= 0) {
        Fire();
        return;
    }
    Engine::Event<void()> action = m_Action;
    SingleRoutine::Ins().DealyAction(nullptr, "", Delay, [action] { action.Invoke(); }, TimeScale);
}

Engine::Routine BehaviourAction::Delayed() {
    if (Delay > 0) {
        if (TimeScale)
            co_await Engine::WaitForSeconds{Delay};
        else
            co_await Engine::WaitForSecondsRealtime{Delay};
    }
    Fire();
}

}  // namespace Vesk
