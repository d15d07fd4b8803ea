#pragma once

#include "engine/core/Event.h"
#include "framework/state_machine/State.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace Vesk::StateMachine {

/// Named states driven by the owner's Update. A requested state is entered at the start of
/// the next update, never in the middle of a tick.
class StateMachine {
public:
    /// Called after each switch with the state entered.
    Engine::Event<void(State&)> onStateChange;
    /// While set, updates do nothing.
    bool isPause = false;

    StateMachine() = default;
    StateMachine(const StateMachine&) = delete;
    StateMachine& operator=(const StateMachine&) = delete;
    virtual ~StateMachine() = default;

    /// ArgumentError when a state of that name is known already.
    template <typename S>
        requires std::is_base_of_v<State, S>
    S& AddState(std::unique_ptr<S> state) {
        S& ref = *state;
        Add(std::move(state));
        return ref;
    }
    /// Unknown names change nothing. Without a current state the named one becomes current
    /// at once, without OnEnter; otherwise it is entered at the next update (a later request
    /// replaces an earlier one; requesting the current state keeps what is pending).
    void SetState(std::string_view name);
    void Update(float time);
    /// Disposes every state and empties the machine.
    virtual void Dispose();

    State* Current() const { return m_Current; }
    State* Pending() const { return m_NextState; }

private:
    void Add(std::unique_ptr<State> state);

    std::map<std::string, std::unique_ptr<State>, std::less<>> m_States;
    State* m_Current = nullptr;
    State* m_NextState = nullptr;
};

}  // namespace Vesk::StateMachine
