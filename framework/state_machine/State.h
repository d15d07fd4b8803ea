#pragma once

#include <string>

namespace Vesk::StateMachine {

class StateMachine;

/// A named state; its machine calls the hooks.
class State {
public:
    explicit State(std::string name) : m_Name(std::move(name)) {}
    virtual ~State() = default;

    const std::string& Name() const { return m_Name; }
    /// The machine the state was added to, or null.
    StateMachine* Machine() const { return m_Machine; }

    virtual void OnEnter() = 0;
    virtual void OnTick(float time) = 0;
    virtual void OnExit() = 0;
    virtual void Dispose() = 0;

private:
    friend class StateMachine;
    std::string m_Name;
    StateMachine* m_Machine = nullptr;
};

}  // namespace Vesk::StateMachine
