#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace Vesk {

/// Runs its action `Delay` seconds after a moment of its object's life.
class BehaviourAction : public Engine::Behaviour {
public:
    enum class StartType { AtFirstFrame = 0, WhenEnabled = 1, WhenDisabled = 2, WhenDestroyed = 3 };

    StartType Type = StartType::AtFirstFrame;
    float Delay = 0;
    bool TimeScale = true;

    Engine::Event<void()>& Action() { return m_Action; }

protected:
    /// Called before the action; nothing here.
    virtual void Run() {}

    void OnFirstFrame() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Start();
    Engine::Routine Delayed();
    void Fire();

    Engine::Event<void()> m_Action;
};

}  // namespace Vesk
