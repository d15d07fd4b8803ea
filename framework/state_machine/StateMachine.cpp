#include "framework/state_machine/StateMachine.h"

#include "engine/core/Error.h"
#include "engine/core/Log.h"

namespace Vesk::StateMachine {

void StateMachine::Add(std::unique_ptr<State> state) {
    if (!state) throw Engine::ArgumentNullError("StateMachine.AddState: no state");
    if (m_States.count(state->Name()))
        throw Engine::ArgumentError("StateMachine.AddState: a state named \"" + state->Name() + "\" exists already");
    state->m_Machine = this;
    std::string name = state->Name();
    m_States.emplace(std::move(name), std::move(state));
}

void StateMachine::SetState(std::string_view name) {
    auto it = m_States.find(name);
    if (it == m_States.end()) return;
    State* target = it->second.get();
    if (!m_Current) {
        m_Current = target;
        return;
    }
    if (target == m_Current) return;
    m_NextState = target;
}

void StateMachine::Update(float time) {
    if (!m_Current || isPause) return;
    if (m_NextState && m_NextState != m_Current) {
        State* next = m_NextState;
        // Cleared before the hooks run, so a request they make is kept for the next update.
        m_NextState = nullptr;
        m_Current->OnExit();
        m_Current = next;
        m_Current->OnEnter();
        onStateChange.Invoke(*m_Current);
        Engine::Log::Info("change state " + m_Current->Name());
    } else {
        m_NextState = nullptr;
    }
    m_Current->OnTick(time);
}

void StateMachine::Dispose() {
    // A state's Dispose may add states, ask for changes or dispose the machine again: each
    // round takes the states out of the map before disposing them, so nothing walks a map
    // that changes, and states added meanwhile are disposed in a further round.
    m_Current = nullptr;
    m_NextState = nullptr;
    while (!m_States.empty()) {
        std::map<std::string, std::unique_ptr<State>, std::less<>> round = std::move(m_States);
        m_States.clear();
        for (auto& [name, state] : round) state->Dispose();
        m_Current = nullptr;
        m_NextState = nullptr;
    }
    onStateChange.Clear();
}

}  // namespace Vesk::StateMachine
